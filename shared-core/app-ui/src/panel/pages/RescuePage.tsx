import { compactPath } from '../../format/compactPath';
import { text } from '../../i18n/text';
import { outputDisplay } from '../../workflow/outputDisplay';
import type { WorkflowState } from '../../workflow/workflowState';
import { litSegments, METER_SEGMENTS } from '../rules/meter';
import { rescueCounters } from '../rules/rescueCounters';

const SCALE_LABELS = ['0%', '25%', '50%', '75%', '100%'];
const SEGMENTS = Array.from({ length: METER_SEGMENTS }, (_, index) => index);

function Meter({ completed, total }: { readonly completed: number; readonly total: number }) {
  const lit = litSegments(completed, total);
  return (
    <div className="meter" role="meter" aria-label={`Progress ${completed} of ${total}`} aria-valuenow={lit} aria-valuemin={0} aria-valuemax={METER_SEGMENTS}>
      {SEGMENTS.map((index) => (
        <span key={index} className={index < lit ? 'meter-segment lit' : 'meter-segment'} />
      ))}
    </div>
  );
}

export function RescuePage({ state }: { readonly state: WorkflowState }) {
  const { language, progress, logLines } = state;
  const output = outputDisplay(state.outputFolder, state.rememberedOutput, state.defaultOutputFolder);
  const status = progress.message || logLines[logLines.length - 1] || text(language, 'log.cleared');
  return (
    <section className="panel detected-panel" aria-label={text(language, 'page.detected')}>
      <header className="panel-title screwed">
        <span className="screw" aria-hidden />
        <span>{text(language, 'page.detected')}</span>
        <span className="screw" aria-hidden />
      </header>
      <div className="counters">
        {rescueCounters(state.files.length, state.facts).map((counter) => (
          <div className="counter" key={counter.label} data-counter={counter.label}>
            <span className="counter-label">{counter.label}</span>
            <span className="counter-value">{counter.value}</span>
          </div>
        ))}
      </div>
      <div className="output-strip">
        <dl>
          <div>
            <dt>DEST</dt>
            <dd title={output}>{compactPath(output)}</dd>
          </div>
          <div>
            <dt>PACKAGE</dt>
            <dd title={state.currentPackagePath}>
              {state.currentPackagePath ? compactPath(state.currentPackagePath) : text(language, 'source.notCreated')}
            </dd>
          </div>
        </dl>
        <div className="scan-mode">
          <span className="lamp" aria-hidden />
          <span>
            SCAN MODE
            <br />
            READ-ONLY
          </span>
        </div>
      </div>
      <section className="activity-panel" aria-label="SCAN PROGRESS / ACTIVITY">
        <div className="activity-title">SCAN PROGRESS / ACTIVITY</div>
        <div className="meter-scale" aria-hidden>
          {SCALE_LABELS.map((label) => (
            <span key={label}>{label}</span>
          ))}
        </div>
        <Meter completed={progress.completed} total={progress.total} />
        <div className="activity-status">
          <span className="activity-message" data-testid="progress-message">
            {status}
          </span>
          <span className="activity-count" data-testid="progress-count">
            {progress.completed}/{progress.total}
          </span>
        </div>
      </section>
    </section>
  );
}
