import { compactPath } from '../format/compactPath';
import type { Language } from '../i18n/language';
import { text } from '../i18n/text';
import { LCD_STATUS_TEXT_KEYS, type LcdStatus } from './lcdStatus';
import type { LcdView } from './lcdView';

/** One start-up frame, its texts already looked up. */
export interface LcdBootFrame {
  readonly title: string;
  readonly message: string;
  readonly left: string;
  readonly right: string;
}

export interface LcdLinesInput {
  readonly language: Language;
  readonly view: LcdView;
  readonly lcdStatus: LcdStatus;
  readonly sourceLabel?: string;
  readonly fileCount: number;
  /** Present while the start-up frames run. */
  readonly bootFrame?: LcdBootFrame;
}

export interface LcdLines {
  readonly title: string;
  readonly message: string;
  readonly statsLeft: string;
  readonly statsRight: string;
}

export function lcdLines(input: LcdLinesInput): LcdLines {
  const { language, view, lcdStatus, sourceLabel, fileCount, bootFrame } = input;
  // An empty frame message lets the standing status show through during start-up.
  const message = bootFrame?.message || view.message || text(language, LCD_STATUS_TEXT_KEYS[lcdStatus]);
  if (bootFrame) {
    return { title: bootFrame.title, message, statsLeft: bootFrame.left, statsRight: bootFrame.right };
  }
  return {
    title: text(language, 'lcd.title'),
    message,
    statsLeft: view.detail || compactPath(sourceLabel ?? '') || text(language, 'lcd.noSource'),
    statsRight: text(language, 'lcd.fileCount', { count: fileCount }),
  };
}
