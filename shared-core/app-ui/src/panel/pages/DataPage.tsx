import { useMemo } from 'react';
import { ExternalLink } from 'lucide-react';
import { browserHeaderActions } from '../../detached/headerActions';
import { text } from '../../i18n/text';
import type { Workflow } from '../../workflow/workflow';
import type { WorkflowState } from '../../workflow/workflowState';
import { useBrowserTable } from '../hooks/useBrowserTable';
import { BrowserPanel } from './BrowserPanel';
import { ImageActions } from './ImageActions';

export function DataPage({ workflow, state, busy }: { readonly workflow: Workflow; readonly state: WorkflowState; readonly busy: boolean }) {
  // The empty tree's categories come from the engine, so they are asked again once it has loaded.
  const { engineReady } = state;
  const noSourceCategories = useMemo(() => (engineReady ? workflow.noSourceCategories : () => []), [workflow, engineReady]);
  const { categories, rows } = useBrowserTable(state, noSourceCategories);
  const { language } = state;
  return (
    <BrowserPanel
      title={text(language, 'panel.fileBrowser')}
      emptyText={text(language, 'empty.category')}
      categories={categories}
      rows={rows}
      categoryFilter={state.categoryFilter}
      selectedId={state.selectedId}
      expandedIds={state.expandedIds}
      actions={[
        <ImageActions key="image" workflow={workflow} state={state} busy={busy} />,
        ...browserHeaderActions(state.browserDetached).map((action) => (
        <button
          key={action.action}
          type="button"
          className="header-action"
          title={action.tooltip}
          onClick={() => void workflow[action.action]()}
        >
          {action.icon === 'external-link' && <ExternalLink size={12} aria-hidden />}
          {action.label}
        </button>
        )),
      ]}
      onCategory={workflow.setCategory}
      onSelect={workflow.select}
      onToggle={workflow.toggleExpanded}
    />
  );
}
