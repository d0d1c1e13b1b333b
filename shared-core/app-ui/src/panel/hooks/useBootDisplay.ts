import { useEffect, useState } from 'react';
import { BOOT_STEPS, type BootPhase } from '../rules/bootFrames';

export interface BootDisplay {
  readonly phase: BootPhase;
  readonly frame: number;
}

/** Runs the start-up display once: frames 0 to 5, the welcome text, then ready; never back. */
export function useBootDisplay(): BootDisplay {
  const [display, setDisplay] = useState<BootDisplay>({ phase: 'booting', frame: 0 });
  useEffect(() => {
    const timers = BOOT_STEPS.map((step) =>
      setTimeout(() => setDisplay({ phase: step.phase, frame: step.frame }), step.atMs),
    );
    return () => timers.forEach(clearTimeout);
  }, []);
  return display;
}
