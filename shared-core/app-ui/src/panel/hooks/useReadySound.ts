import { useEffect, useRef } from 'react';
import type { BootPhase } from '../rules/bootFrames';

export const READY_SOUND_URL = './audio/startup-ready.wav';
const PLAYED_FLAG = '__VEXMOOR_READY_SOUND_PLAYED__';

type SoundScope = typeof globalThis & { [PLAYED_FLAG]?: boolean };

/** Plays the ready sound once per window when the ready phase begins; a missing or blocked sound is ignored. */
export function useReadySound(phase: BootPhase, scope: SoundScope = globalThis): void {
  const played = useRef(false);
  useEffect(() => {
    if (phase !== 'ready' || played.current || scope[PLAYED_FLAG]) return;
    played.current = true;
    scope[PLAYED_FLAG] = true;
    try {
      const audio = new Audio(READY_SOUND_URL);
      audio.volume = 0.45;
      audio.play().catch(() => undefined);
    } catch {
      // No audio in this web view: start silently.
    }
  }, [phase, scope]);
}
