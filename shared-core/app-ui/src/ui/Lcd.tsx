import type { ActivityHolder } from '../activity/activityHolder';
import { lcdGlows } from '../activity/lcdDisplay';
import { lcdLines } from '../activity/lcdLines';
import { lcdView } from '../activity/lcdView';
import type { WorkflowState } from '../workflow/workflowState';

export function Lcd({ state, activity }: { state: WorkflowState; activity: ActivityHolder }) {
  const view = lcdView(activity.state, state.language, activity.frameCounter);
  const lines = lcdLines({
    language: state.language,
    view,
    lcdStatus: state.lcdStatus,
    ...(state.source ? { sourceLabel: state.source.label } : {}),
    fileCount: state.files.length,
  });
  const glow = lcdGlows({ viewActive: view.active, lcdStatus: state.lcdStatus, progressPhase: state.progress.phase, startupPhase: 'ready' });
  const { progress } = state;
  return (
    <section className={glow ? 'lcd lcd-glow' : 'lcd'} aria-label="Disk status display">
      <div data-testid="lcd-title">{lines.title}</div>
      <div data-testid="lcd-message">{lines.message}▌</div>
      <hr />
      <div className="lcd-stats">
        <span data-testid="lcd-left">{lines.statsLeft}</span> <span data-testid="lcd-right">{lines.statsRight}</span>
      </div>
      <div
        role="meter"
        aria-label={`Progress ${progress.completed} of ${progress.total}`}
        aria-valuemin={0}
        aria-valuemax={Math.max(0, progress.total)}
        aria-valuenow={Math.max(0, progress.completed)}
        data-phase={progress.phase}
      >
        {progress.phase}: {progress.completed} / {progress.total} — {progress.message}
      </div>
    </section>
  );
}
