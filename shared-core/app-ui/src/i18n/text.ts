import type { Language } from './language';
import { textTables } from './textTables';

export type TextValues = Readonly<Record<string, string | number>>;

// Own properties only: a key or placeholder such as "constructor" must not reach Object.prototype.
function ownText(table: Readonly<Record<string, string>>, key: string): string | undefined {
  return Object.hasOwn(table, key) ? table[key] : undefined;
}

/**
 * The text of `key` in `language`, falling back to English when the language lacks it or has it empty,
 * and to the key itself when English lacks it too. Placeholders are filled in one pass, so a value that
 * itself looks like "{name}" is not filled again.
 */
export function text(language: Language, key: string, values?: TextValues): string {
  const chosen = ownText(textTables[language], key);
  const template = chosen ? chosen : (ownText(textTables.en, key) ?? key);
  if (!values) return template;
  return template.replace(/\{(\w+)\}/g, (placeholder, name: string) =>
    Object.hasOwn(values, name) ? String(values[name]) : placeholder,
  );
}
