import type { LcdStatus } from '../../activity/lcdStatus';

export type LedColour = 'green' | 'yellow' | 'red' | 'off';
export type LedName = 'DRIVE' | 'READ' | 'WRITE' | 'SCAN' | 'ERROR';

export interface LedInput {
  readonly sourceLoaded: boolean;
  readonly lcdStatus: LcdStatus;
  readonly progressPhase: string;
}

export interface Led {
  readonly name: LedName;
  readonly colour: LedColour;
}

const WRITING_PHASES: ReadonlySet<string> = new Set(['backup', 'export', 'report']);

/** The five status LEDs, top to bottom. */
export function statusLeds(input: LedInput): readonly Led[] {
  const scanning = input.lcdStatus === 'scanningFiles' || input.progressPhase === 'scan';
  const failed =
    input.lcdStatus === 'backupFailed' || input.lcdStatus === 'unsupportedFormat' || input.progressPhase === 'failed';
  return [
    { name: 'DRIVE', colour: input.sourceLoaded ? 'green' : 'off' },
    { name: 'READ', colour: scanning ? 'yellow' : 'off' },
    { name: 'WRITE', colour: WRITING_PHASES.has(input.progressPhase) ? 'yellow' : 'off' },
    { name: 'SCAN', colour: scanning ? 'yellow' : input.sourceLoaded ? 'green' : 'off' },
    { name: 'ERROR', colour: failed ? 'red' : 'off' },
  ];
}

export function ledTooltip(led: Led): string {
  return `${led.name}: ${led.colour}`;
}
