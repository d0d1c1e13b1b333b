import { describe, expect, it } from 'vitest';
import type { Language } from './language';
import { failureText, TextError } from './textError';

describe('failureText', () => {
  const noPath = new TextError('error.hostNoPath', { command: 'choose_save_file' });

  it('keeps the English text as the message, for whatever reads it without a language', () => {
    expect(noPath.message).toBe('choose_save_file answered no path.');
  });

  it.each<[string, unknown, Language, string]>([
    ['a keyed failure in English', noPath, 'en', 'choose_save_file answered no path.'],
    ['a keyed failure in Russian', noPath, 'ru', 'choose_save_file: программа не вернула путь.'],
    ['a plain error, as it is', new Error('disk full'), 'ru', 'disk full'],
    ['a rejection that is no error', 'refused', 'ru', 'refused'],
  ])('%s', (_case, failure, language, expected) => {
    expect(failureText(failure, language)).toBe(expected);
  });
});
