import { useSyncExternalStore } from 'react';
import type { ActivityHolder } from '../../activity/activityHolder';
import type { ActivityStore } from '../../activity/activityStore';
import type { Workflow } from '../../workflow/workflow';
import type { WorkflowState } from '../../workflow/workflowState';

export function useWorkflowState(workflow: Workflow): WorkflowState {
  return useSyncExternalStore(workflow.subscribe, workflow.getSnapshot);
}

export function useActivity(activity: ActivityStore): ActivityHolder {
  return useSyncExternalStore(activity.subscribe, activity.getSnapshot);
}
