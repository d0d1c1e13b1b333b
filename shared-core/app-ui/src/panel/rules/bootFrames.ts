import type { LcdBootFrame } from '../../activity/lcdLines';
import type { Language } from '../../i18n/language';
import { text } from '../../i18n/text';
import type { TextKey } from '../../i18n/textTables';

export type BootPhase = 'booting' | 'welcome' | 'ready';

export interface BootStep {
  readonly atMs: number;
  readonly phase: BootPhase;
  readonly frame: number;
}

/** When the start-up display changes: frames 1 to 5, then the welcome text, then the normal lines. */
export const BOOT_STEPS: readonly BootStep[] = [
  { atMs: 1500, phase: 'booting', frame: 1 },
  { atMs: 3000, phase: 'booting', frame: 2 },
  { atMs: 5000, phase: 'booting', frame: 3 },
  { atMs: 7000, phase: 'booting', frame: 4 },
  { atMs: 9000, phase: 'booting', frame: 5 },
  { atMs: 10000, phase: 'welcome', frame: 5 },
  { atMs: 15000, phase: 'ready', frame: 5 },
];

export interface BootLabels {
  readonly version: string;
  readonly build: string;
}

type FrameText = { readonly key: TextKey; readonly values?: 'version' | 'build' } | { readonly fixed: string };

const FRAMES: readonly (readonly [FrameText, FrameText, FrameText, string])[] = [
  [{ fixed: 'VEXMOOR' }, { fixed: '' }, { key: 'boot.powerOn' }, '00'],
  [{ fixed: 'BRANNOCK' }, { key: 'boot.systemCheck' }, { key: 'boot.lcd' }, '01'],
  [{ fixed: 'YAMAHA SY-SERIES' }, { key: 'boot.diskUtility' }, { key: 'boot.readOnly' }, '02'],
  [{ key: 'boot.readOnlyMode' }, { key: 'boot.safeBackupReady' }, { key: 'boot.mediaProtect' }, '03'],
  [{ key: 'boot.version', values: 'version' }, { key: 'boot.build', values: 'build' }, { fixed: 'Vexmoor' }, '04'],
  [{ key: 'boot.ready' }, { fixed: '' }, { key: 'boot.standby' }, '05'],
];

function frameText(piece: FrameText, language: Language, labels: BootLabels): string {
  if ('fixed' in piece) return piece.fixed;
  if (piece.values === 'version') return text(language, piece.key, { version: labels.version });
  if (piece.values === 'build') return text(language, piece.key, { build: labels.build });
  return text(language, piece.key);
}

/** Boot frame `frame` in `language`; a frame beyond the last shows the last. */
export function bootFrame(frame: number, language: Language, labels: BootLabels): LcdBootFrame {
  const index = Math.min(Math.max(0, Math.trunc(frame)), FRAMES.length - 1);
  const [title, message, left, right] = FRAMES[index]!;
  return {
    title: frameText(title, language, labels),
    message: frameText(message, language, labels),
    left: frameText(left, language, labels),
    right,
  };
}
