import type { ActivityStore } from './activity/activityStore';
import { text } from './i18n/text';
import { DestinationPrompt } from './ui/DestinationPrompt';
import { ExportCenter } from './ui/ExportCenter';
import { useActivity, useWorkflowState } from './ui/hooks';
import { InfoPage } from './ui/InfoPage';
import { Lcd } from './ui/Lcd';
import { LogPage } from './ui/LogPage';
import { ModeStrip } from './ui/ModeStrip';
import { ResultsBrowser } from './ui/ResultsBrowser';
import { SourceControls } from './ui/SourceControls';
import { TestPage } from './ui/TestPage';
import type { Workflow } from './workflow/workflow';

export interface AppProps {
  readonly workflow: Workflow;
  readonly activity: ActivityStore;
  readonly hostMode: boolean;
}

export function App({ workflow, activity, hostMode }: AppProps) {
  const state = useWorkflowState(workflow);
  const holder = useActivity(activity);
  const busy = holder.state.busy;
  const { language } = state;
  return (
    <main aria-label="Vexmoor instrument panel">
      <h1>{text(language, 'lcd.title')}</h1>
      <p>{text(language, 'brand.subtitle')}</p>
      <ModeStrip workflow={workflow} state={state} />
      <Lcd state={state} activity={holder} />
      <SourceControls workflow={workflow} state={state} busy={busy} />
      <DestinationPrompt workflow={workflow} state={state} busy={busy} />
      <ExportCenter workflow={workflow} state={state} busy={busy} />
      <ResultsBrowser workflow={workflow} state={state} />
      {state.page === 'test' && <TestPage workflow={workflow} state={state} busy={busy} hostMode={hostMode} />}
      {state.page === 'log' && <LogPage workflow={workflow} state={state} busy={busy} />}
      {state.page === 'info' && <InfoPage language={language} />}
    </main>
  );
}
