import { text } from '../i18n/text';
import { useBrowserView } from './hooks';
import type { Workflow } from '../workflow/workflow';
import type { WorkflowState } from '../workflow/workflowState';

export function ResultsBrowser({ workflow, state }: { workflow: Workflow; state: WorkflowState }) {
  const { categories, rows, details } = useBrowserView(state);
  const { language } = state;
  return (
    <section aria-label={text(language, 'panel.fileBrowser')} data-testid="file-browser">
      <ul aria-label="categories">
        {categories.map((category) => (
          <li key={category.key}>
            <button
              type="button"
              aria-pressed={state.categoryFilter === category.key}
              onClick={() => workflow.setCategory(category.key)}
            >
              {category.label} ({category.count})
            </button>
          </li>
        ))}
      </ul>
      <table>
        <thead>
          <tr>
            <th>{text(language, 'table.name')}</th>
            <th>{text(language, 'table.type')}</th>
            <th>{text(language, 'table.size')}</th>
            <th>{text(language, 'table.confidence')}</th>
          </tr>
        </thead>
        <tbody>
          {rows.length === 0 && (
            <tr>
              <td colSpan={4}>{text(language, 'empty.category')}</td>
            </tr>
          )}
          {rows.map((row) => (
            <tr
              key={row.id}
              data-node-id={row.id}
              aria-selected={state.selectedId === row.id}
              onClick={() => workflow.select(row.id)}
            >
              <td style={{ paddingLeft: `${row.depth * 1.5}em` }}>
                {row.hasChildren && (
                  <button
                    type="button"
                    aria-expanded={state.expandedIds.has(row.id)}
                    onClick={(event) => {
                      event.stopPropagation();
                      workflow.toggleExpanded(row.id);
                    }}
                  >
                    {state.expandedIds.has(row.id) ? '▾' : '▸'}
                  </button>
                )}
                {row.name}
              </td>
              <td>{row.typeLabel}</td>
              <td>{row.size ?? ''}</td>
              <td>{row.confidence ?? ''}</td>
            </tr>
          ))}
        </tbody>
      </table>
      <aside aria-label={text(language, 'panel.selectionInfo')}>
        {details ? (
          <dl>
            <dt>{details.title}</dt>
            <dd>{details.type}</dd>
            <dd>{details.status}</dd>
            <dd>{details.midiExport}</dd>
            <dd>{details.sysex}</dd>
            <dd>{details.availableNow}</dd>
            <dd>{details.note}</dd>
          </dl>
        ) : (
          <p>{text(language, 'empty.selection')}</p>
        )}
      </aside>
    </section>
  );
}
