import type { Language } from '../i18n/language';
import { text } from '../i18n/text';
import { UI_SCALES, type UiScale } from '../workflow/uiScale';
import type { Workflow } from '../workflow/workflow';
import type { WorkflowState } from '../workflow/workflowState';
import { UI_SCALE_LABELS } from './rules/stageScale';

const LANGUAGES: readonly [Language, 'language.english' | 'language.russian'][] = [
  ['en', 'language.english'],
  ['ru', 'language.russian'],
];

export function UtilityBlock({ workflow, state }: { readonly workflow: Workflow; readonly state: WorkflowState }) {
  const { language } = state;
  return (
    <section className="utility-live" aria-label="Utility controls">
      <div className="language-switcher" role="group" aria-label="Language">
        {LANGUAGES.map(([code, key]) => (
          <button
            key={code}
            type="button"
            className={language === code ? 'active' : undefined}
            aria-pressed={language === code}
            data-language={code}
            onClick={() => workflow.setLanguage(code)}
          >
            {text(language, key)}
          </button>
        ))}
      </div>
      <label className="scale-control">
        <span>{text(language, 'settings.scale')}</span>
        <select value={state.uiScale} onChange={(event) => workflow.setUiScale(event.currentTarget.value as UiScale)}>
          {UI_SCALES.map((scale) => (
            <option key={scale} value={scale}>
              {UI_SCALE_LABELS[scale]}
            </option>
          ))}
        </select>
      </label>
    </section>
  );
}
