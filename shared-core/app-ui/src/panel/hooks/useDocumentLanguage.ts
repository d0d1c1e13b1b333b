import { useEffect } from 'react';
import type { Language } from '../../i18n/language';

/** The document's `lang` follows the chosen language, so the platform reads and hyphenates the texts right. */
export function useDocumentLanguage(language: Language, root: HTMLElement = document.documentElement): void {
  useEffect(() => {
    root.lang = language;
  }, [language, root]);
}
