import { text } from '../i18n/text';
import type { Language } from '../i18n/language';

export function InfoPage({ language }: { language: Language }) {
  return (
    <section aria-label={text(language, 'page.info')}>
      <h2>{text(language, 'info.subtitle')}</h2>
      <p>{text(language, 'info.purpose')}</p>
      <p>{text(language, 'info.readOnlyText')}</p>
      <p>{text(language, 'info.disclaimer')}</p>
    </section>
  );
}
