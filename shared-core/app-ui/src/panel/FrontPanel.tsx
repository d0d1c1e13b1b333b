import { useRef } from 'react';
import type { ActivityStore } from '../activity/activityStore';
import type { Workflow } from '../workflow/workflow';
import { DestinationPrompt } from './DestinationPrompt';
import { ExportCenter } from './ExportCenter';
import { useBootDisplay } from './hooks/useBootDisplay';
import { useDocumentLanguage } from './hooks/useDocumentLanguage';
import { useReadySound } from './hooks/useReadySound';
import { useStageScale } from './hooks/useStageScale';
import { useActivity, useWorkflowState } from './hooks/useStores';
import { refusedResize, useWindowPreset } from './hooks/useWindowPreset';
import { Lcd } from './Lcd';
import { ModeStrip } from './ModeStrip';
import { PageBay } from './PageBay';
import { SourceSection } from './SourceSection';
import { STAGE_HEIGHT, STAGE_WIDTH } from './rules/stageScale';
import { StatusLeds } from './StatusLeds';
import { UtilityBlock } from './UtilityBlock';
import './panel.css';

export const SKIN_URL = './gui/MainPage.jpg';

export interface FrontPanelProps {
  readonly workflow: Workflow;
  readonly activity: ActivityStore;
  readonly hostMode: boolean;
  readonly openExternalUrl?: (url: string) => void;
}

/** The whole window: the skin picture with the live controls at their stage places, scaled as one. */
export function FrontPanel({ workflow, activity, hostMode, openExternalUrl }: FrontPanelProps) {
  const state = useWorkflowState(workflow);
  const holder = useActivity(activity);
  const boot = useBootDisplay();
  useReadySound(boot.phase);
  useDocumentLanguage(state.language);
  useWindowPreset(state.uiScale, hostMode ? refusedResize : undefined);
  const viewport = useRef<HTMLDivElement>(null);
  const scale = useStageScale(viewport, state.uiScale);
  // Until the engine is there, the controls that need it wait, drawn as busy.
  const busy = holder.state.busy || !state.engineReady;
  return (
    <div className="stage-viewport" ref={viewport}>
      <div className="stage-scaler" style={{ width: STAGE_WIDTH * scale, height: STAGE_HEIGHT * scale }}>
        <main
          className={`instrument-shell page-${state.page}`}
          aria-label="Vexmoor instrument panel"
          data-scale={scale}
          data-engine={state.engineReady ? 'ready' : 'loading'}
          aria-busy={!state.engineReady}
          style={{ transform: `scale(${scale})` }}
        >
          <img className="skin" src={SKIN_URL} alt="" draggable={false} />
          <div className="skin-vignette" aria-hidden />
          <Lcd state={state} activity={holder} boot={boot} />
          <ModeStrip workflow={workflow} state={state} />
          <UtilityBlock workflow={workflow} state={state} />
          <StatusLeds state={state} />
          <SourceSection workflow={workflow} state={state} busy={busy} />
          <ExportCenter workflow={workflow} state={state} busy={busy} />
          <PageBay workflow={workflow} state={state} busy={busy} hostMode={hostMode} {...(openExternalUrl ? { openExternalUrl } : {})} />
          <DestinationPrompt workflow={workflow} state={state} busy={busy} />
          {/* Tells screen readers the name of each package as it is finished. */}
          <span className="visually-hidden" role="status" data-testid="package-name">
            {state.currentPackageName ?? ''}
          </span>
        </main>
      </div>
    </div>
  );
}
