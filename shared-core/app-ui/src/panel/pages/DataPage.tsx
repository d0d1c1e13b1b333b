import { text } from '../../i18n/text';
import type { Workflow } from '../../workflow/workflow';
import type { WorkflowState } from '../../workflow/workflowState';
import { useBrowserTable, useSelection } from '../hooks/useBrowserTable';
import { selectionView } from '../rules/selectionRows';
import { BrowserPanel } from './BrowserPanel';
import { SelectionPanel } from './SelectionPanel';

export function DataPage({ workflow, state }: { readonly workflow: Workflow; readonly state: WorkflowState }) {
  const { categories, rows } = useBrowserTable(state);
  const selection = useSelection(state);
  const { language } = state;
  return (
    <>
      <BrowserPanel
        title={text(language, 'panel.fileBrowser')}
        emptyText={text(language, 'empty.category')}
        categories={categories}
        rows={rows}
        categoryFilter={state.categoryFilter}
        selectedId={state.selectedId}
        expandedIds={state.expandedIds}
        onCategory={(key) => workflow.setCategory(key)}
        onSelect={(id) => workflow.select(id)}
        onToggle={(id) => workflow.toggleExpanded(id)}
      />
      <SelectionPanel view={selectionView(selection)} language={language} />
    </>
  );
}
