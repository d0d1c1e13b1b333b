import type { Language } from './i18n/language';
import { text } from './i18n/text';

export function App({ language }: { language: Language }) {
  return (
    <main>
      <h1>{text(language, 'lcd.title')}</h1>
      <p>{text(language, 'brand.subtitle')}</p>
    </main>
  );
}
