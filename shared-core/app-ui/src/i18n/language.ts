import type { KeyValueStorage } from '../storage/keyValueStorage';

export type Language = 'en' | 'ru';

export const LANGUAGE_STORAGE_KEY = 'vexmoor.language';

function isLanguage(value: unknown): value is Language {
  return value === 'en' || value === 'ru';
}

/** A valid stored choice wins; otherwise a Russian platform gets Russian and every other one English. */
export function pickLanguage(
  stored: string | null | undefined,
  platformTag: string | null | undefined,
): Language {
  if (isLanguage(stored)) return stored;
  return platformTag?.toLowerCase().startsWith('ru') ? 'ru' : 'en';
}

export function storeLanguage(storage: KeyValueStorage, language: Language): void {
  storage.setItem(LANGUAGE_STORAGE_KEY, language);
}
