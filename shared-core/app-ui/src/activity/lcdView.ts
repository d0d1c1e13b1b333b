import type { Language } from '../i18n/language';
import { text } from '../i18n/text';
import { activityDetailText } from './activityDetailText';
import type { ActivityState } from './activityState';
import { COMPLETION_TEXT_KEYS, OPERATION_TEXT_KEYS } from './activityTexts';
import { spinnerFrame } from './spinner';

/** What the LCD shows of the activity; computed, never stored. */
export interface LcdView {
  readonly message: string;
  readonly detail: string;
  readonly busy: boolean;
  /** Whether an activity is on display at all. */
  readonly active: boolean;
}

export function lcdView(state: ActivityState, language: Language, frameCounter: number): LcdView {
  if (state.operation === 'idle') return { message: '', detail: '', busy: false, active: false };
  if (state.operation === 'error') {
    // A failure message is shown whole; the stats line clips it when drawn.
    return { message: text(language, 'lcd.activity.error'), detail: state.error ?? '', busy: false, active: true };
  }
  if (!state.busy && state.operation === 'complete' && state.completion) {
    return {
      message: text(language, COMPLETION_TEXT_KEYS[state.completion]),
      detail: activityDetailText(state),
      busy: false,
      active: true,
    };
  }
  const running = text(language, OPERATION_TEXT_KEYS[state.operation]);
  return {
    message: `${running} ${spinnerFrame(state.operation, frameCounter)}`.trim(),
    detail: activityDetailText(state),
    busy: state.busy,
    active: true,
  };
}
