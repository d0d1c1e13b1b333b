import type { MouseEvent } from 'react';
import { buildConfig } from '../../buildConfig';
import type { Language } from '../../i18n/language';
import { text } from '../../i18n/text';
import type { TextKey } from '../../i18n/textTables';
import { InfoRows } from '../parts/InfoRows';
import { Panel } from '../parts/Panel';
import { mailHref, telephoneHref } from '../rules/contactLinks';

const LICENSE_PARAGRAPHS: readonly TextKey[] = ['info.license1', 'info.license2', 'info.license3', 'info.license4'];

interface InfoPageProps {
  readonly language: Language;
  /** In the host, web links open in the system browser instead of replacing the page. */
  readonly openExternalUrl?: (url: string) => void;
}

export function InfoPage({ language, openExternalUrl }: InfoPageProps) {
  const t = (key: TextKey) => text(language, key);
  const openWeb = (event: MouseEvent<HTMLAnchorElement>) => {
    if (!openExternalUrl) return;
    event.preventDefault();
    openExternalUrl(buildConfig.website);
  };
  return (
    <div className="info-page">
      <Panel title={t('info.product')} className="info-card product-card">
        <h2 className="product-name">Vexmoor</h2>
        <p className="product-subtitle">{t('info.subtitle')}</p>
        <p>{t('info.purpose')}</p>
        <p className="dim">{t('info.disclaimer')}</p>
      </Panel>
      <Panel title={t('info.developer')} className="info-card developer-card">
        <InfoRows
          wrap
          rows={[
            { label: t('info.developer'), value: buildConfig.developer },
            { label: t('info.studio'), value: buildConfig.studio },
            { label: t('info.version'), value: buildConfig.version },
            { label: t('info.build'), value: buildConfig.build },
          ]}
        />
        <div className="contact-box">
          <div className="contact-title">{t('info.contact')}</div>
          <a href={telephoneHref(buildConfig.phone)}>{buildConfig.phone}</a>
          <a href={mailHref(buildConfig.email)}>{buildConfig.email}</a>
          <a href={buildConfig.website} target="_blank" rel="noopener noreferrer" onClick={openWeb}>
            {buildConfig.website}
          </a>
        </div>
      </Panel>
      <Panel title={t('info.license')} className="info-card terms-card">
        <div className="terms-box" tabIndex={0}>
          <div className="terms-scroll">
            {LICENSE_PARAGRAPHS.map((key) => (
              <p key={key}>{t(key)}</p>
            ))}
          </div>
        </div>
        <aside className="note-card">
          <h3>{t('info.readOnlyTitle')}</h3>
          <p>{t('info.readOnlyText')}</p>
        </aside>
      </Panel>
    </div>
  );
}
