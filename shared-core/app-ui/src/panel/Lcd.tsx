import type { ActivityHolder } from '../activity/activityHolder';
import { lcdGlows, lcdMessageIdentity, lcdTitleIdentity } from '../activity/lcdDisplay';
import { lcdLines } from '../activity/lcdLines';
import { lcdView } from '../activity/lcdView';
import { buildConfig } from '../buildConfig';
import { text } from '../i18n/text';
import type { WorkflowState } from '../workflow/workflowState';
import type { BootDisplay } from './hooks/useBootDisplay';
import { bootFrame } from './rules/bootFrames';

interface LcdProps {
  readonly state: WorkflowState;
  readonly activity: ActivityHolder;
  readonly boot: BootDisplay;
}

export function Lcd({ state, activity, boot }: LcdProps) {
  const { language } = state;
  const view = lcdView(activity.state, language, activity.frameCounter);
  const booting = boot.phase === 'booting';
  const lcdStatus = state.engineReady ? state.lcdStatus : 'engineLoading';
  const lines = lcdLines({
    language,
    view,
    lcdStatus,
    ...(state.source ? { sourceLabel: state.source.label } : {}),
    fileCount: state.files.length,
    ...(booting ? { bootFrame: bootFrame(boot.frame, language, buildConfig) } : {}),
  });
  const identity = {
    startupPhase: boot.phase,
    bootFrame: boot.frame,
    language,
    viewActive: view.active,
    token: activity.state.token,
    frameCounter: activity.frameCounter,
    lcdStatus,
  };
  const glow = lcdGlows({ viewActive: view.active, lcdStatus, progressPhase: state.progress.phase, startupPhase: boot.phase });
  const classes = ['lcd-live', glow && 'active', booting && 'booting', boot.phase === 'welcome' && 'welcome'];
  return (
    <section className={classes.filter(Boolean).join(' ')} aria-label="Disk status display" aria-live="polite">
      {boot.phase === 'welcome' ? (
        <div className="lcd-welcome" data-testid="lcd-welcome">
          {text(language, 'boot.welcome')}
          <span className="lcd-cursor" aria-hidden />
        </div>
      ) : (
        <>
          {/* A changed key restarts the line's animation: per boot frame, spinner tick or status. */}
          <div className="lcd-title" data-testid="lcd-title" key={`t:${lcdTitleIdentity(identity)}`}>
            {lines.title}
          </div>
          <div className="lcd-message" key={`m:${lcdMessageIdentity(identity)}`}>
            <span data-testid="lcd-message">{lines.message}</span>
            <span className="lcd-cursor" aria-hidden />
          </div>
          <div className="lcd-rule" aria-hidden />
          <div className="lcd-stats">
            <span data-testid="lcd-left">{lines.statsLeft}</span>
            <span data-testid="lcd-right">{lines.statsRight}</span>
          </div>
        </>
      )}
    </section>
  );
}
