import type { Language } from '../../i18n/language';
import { text } from '../../i18n/text';
import { Panel } from '../parts/Panel';

/** As many as the strip shows whole; the LOG page keeps the rest. */
const SHOWN_LINES = 4;

/** The newest log lines on the skin's LOG frame, read-only; the LOG page keeps the whole log. */
export function LogStrip({ lines, language }: { readonly lines: readonly string[]; readonly language: Language }) {
  const shown = lines.length > 0 ? lines.slice(-SHOWN_LINES) : [text(language, 'log.cleared')];
  return (
    <Panel title={text(language, 'panel.log')} className="log-strip">
      <div className="log-strip-lines" data-testid="log-strip">
        {shown.map((line, index) => (
          // Lines repeat and carry no id; their place in the newest few is their identity.
          <div key={`${lines.length - shown.length + index}`} className="log-strip-line" title={line}>
            {line}
          </div>
        ))}
      </div>
    </Panel>
  );
}
