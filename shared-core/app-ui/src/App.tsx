import type { ActivityStore } from './activity/activityStore';
import { FrontPanel } from './panel/FrontPanel';
import type { Workflow } from './workflow/workflow';

export interface AppProps {
  readonly workflow: Workflow;
  readonly activity: ActivityStore;
  readonly hostMode: boolean;
  readonly openExternalUrl?: (url: string) => void;
}

export function App(props: AppProps) {
  return <FrontPanel {...props} />;
}
