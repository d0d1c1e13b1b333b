import en from '../../../app/texts/en.json';
import ru from '../../../app/texts/ru.json';
import type { Language } from './language';

/** Every key of the English table; code that names a key gets it checked at compile time. */
export type TextKey = keyof typeof en;

export const textTables: Readonly<Record<Language, Readonly<Record<string, string>>>> = { en, ru };
