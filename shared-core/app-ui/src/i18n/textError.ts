import type { Language } from './language';
import { text, type TextValues } from './text';
import type { TextKey } from './textTables';

/**
 * A failure the user reads: thrown where the language is not known, its message is the English text,
 * and `failureText` gives it in the window's language where it is shown.
 */
export class TextError extends Error {
  constructor(
    readonly key: TextKey,
    readonly values: TextValues = {},
  ) {
    super(text('en', key, values));
    this.name = 'TextError';
  }
}

/** A rejection as a message in `language`: a TextError's text, an error's message, else the value's text. */
export function failureText(failure: unknown, language: Language): string {
  if (failure instanceof TextError) return text(language, failure.key, failure.values);
  return failure instanceof Error ? failure.message : String(failure);
}
