import type { Language } from '../i18n/language';
import type { LcdStatus } from './lcdStatus';

/** The start-up display's phase: frames, then the welcome text, then the normal lines. */
export type LcdStartupPhase = 'booting' | 'welcome' | 'ready';

export interface LcdGlowInput {
  readonly viewActive: boolean;
  readonly lcdStatus: LcdStatus;
  readonly progressPhase: string;
  readonly startupPhase: LcdStartupPhase;
}

const WRITING_OR_SCANNING_PHASES: ReadonlySet<string> = new Set(['backup', 'export', 'report', 'scan']);

export function lcdGlows(input: LcdGlowInput): boolean {
  return (
    input.viewActive ||
    input.lcdStatus === 'scanningFiles' ||
    WRITING_OR_SCANNING_PHASES.has(input.progressPhase) ||
    input.startupPhase !== 'ready'
  );
}

export interface LcdIdentityInput {
  readonly startupPhase: LcdStartupPhase;
  readonly bootFrame: number;
  readonly language: Language;
  readonly viewActive: boolean;
  readonly token: number;
  readonly frameCounter: number;
  readonly lcdStatus: LcdStatus;
}

/**
 * Changes exactly when the message line should replay its settle animation: per boot frame and language,
 * per spinner tick of an activity on display, or per standing status.
 */
export function lcdMessageIdentity(input: LcdIdentityInput): string {
  if (input.startupPhase === 'booting') return `boot:${input.bootFrame}:${input.language}`;
  if (input.viewActive) return `activity:${input.token}:${input.frameCounter}:${input.language}`;
  return `status:${input.lcdStatus}`;
}

/** The title line replays only per boot frame and language while booting. */
export function lcdTitleIdentity(input: Pick<LcdIdentityInput, 'startupPhase' | 'bootFrame' | 'language'>): string {
  return input.startupPhase === 'booting' ? `boot:${input.bootFrame}:${input.language}` : 'title';
}
