import { text } from '../i18n/text';
import { UI_SCALES, type UiScale } from '../workflow/uiScale';
import type { Workflow } from '../workflow/workflow';
import type { Page, WorkflowState } from '../workflow/workflowState';

const PAGES: readonly Page[] = ['rescue', 'data', 'test', 'log', 'info'];
const SCALE_LABELS: Readonly<Record<UiScale, string>> = { fit: 'FIT', '1': '100%', '1.2': '120%', '1.5': '150%' };

export function ModeStrip({ workflow, state }: { workflow: Workflow; state: WorkflowState }) {
  const { language } = state;
  return (
    <>
      <nav aria-label="Mode pages">
        {PAGES.map((page) => (
          <button
            key={page}
            type="button"
            data-page={page}
            aria-pressed={state.page === page}
            onClick={() => workflow.setPage(page)}
          >
            {text(language, `page.${page}`)}
          </button>
        ))}
      </nav>
      <div role="group" aria-label="Utility controls">
        <div role="group" aria-label="Language">
          <button type="button" data-language="en" aria-pressed={language === 'en'} onClick={() => workflow.setLanguage('en')}>
            {text(language, 'language.english')}
          </button>
          <button type="button" data-language="ru" aria-pressed={language === 'ru'} onClick={() => workflow.setLanguage('ru')}>
            {text(language, 'language.russian')}
          </button>
        </div>
        <label>
          {text(language, 'settings.scale')}
          <select value={state.uiScale} onChange={(event) => workflow.setUiScale(event.currentTarget.value as UiScale)}>
            {UI_SCALES.map((scale) => (
              <option key={scale} value={scale}>
                {SCALE_LABELS[scale]}
              </option>
            ))}
          </select>
        </label>
      </div>
    </>
  );
}
