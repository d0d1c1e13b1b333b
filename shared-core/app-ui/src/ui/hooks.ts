import { useMemo, useSyncExternalStore } from 'react';
import type { ActivityHolder } from '../activity/activityHolder';
import type { ActivityStore } from '../activity/activityStore';
import { browserView, type BrowserView } from '../workflow/views';
import type { Workflow } from '../workflow/workflow';
import type { WorkflowState } from '../workflow/workflowState';

export function useWorkflowState(workflow: Workflow): WorkflowState {
  return useSyncExternalStore(workflow.subscribe, workflow.getSnapshot);
}

export function useActivity(activity: ActivityStore): ActivityHolder {
  return useSyncExternalStore(activity.subscribe, activity.getSnapshot);
}

/** Asks the result tree again only when the tree or the browser's view state changes. */
export function useBrowserView(state: WorkflowState): BrowserView {
  const { results, categoryFilter, expandedIds, selectedId } = state;
  return useMemo(
    () => browserView({ results, categoryFilter, expandedIds, selectedId }),
    [results, categoryFilter, expandedIds, selectedId],
  );
}
