import { Radar } from 'lucide-react';
import type { Language } from '../../i18n/language';
import { text } from '../../i18n/text';
import { EmptyState } from '../parts/EmptyState';
import { InfoRows } from '../parts/InfoRows';
import { Panel } from '../parts/Panel';
import type { SelectionView } from '../rules/selectionRows';

export function SelectionPanel({ view, language, detached = false }: { view: SelectionView; language: Language; detached?: boolean }) {
  return (
    <Panel title={text(language, 'panel.selectionInfo')} className={detached ? 'selection-panel detached' : 'selection-panel'}>
      <div className="selection-body">
        {view.kind === 'empty' ? (
          <EmptyState icon={Radar} text={text(language, 'empty.selection')} />
        ) : (
          <>
            <InfoRows rows={view.rows} wrap />
            {view.hex !== undefined ? (
              <pre className="hex-box" data-testid="hex-box">
                {view.hex}
              </pre>
            ) : (
              view.kind === 'file' && <p className="no-preview">{text(language, 'selection.noPreview')}</p>
            )}
          </>
        )}
      </div>
    </Panel>
  );
}
