import { ChevronDown, ChevronRight, ListFilter, Volume2 } from 'lucide-react';
import { memo, useCallback, useRef, type CSSProperties, type ReactNode } from 'react';
import type { CategoryItem } from '../../engine/records';
import type { DrawnRow } from '../hooks/useBrowserTable';
import { Panel } from '../parts/Panel';
import { EmptyState } from '../parts/EmptyState';
import { StatusChip } from '../parts/StatusChip';
import { rowTooltip, type RowCells } from '../rules/browserCells';
import { categoryChips, categoryTooltip } from '../rules/categoryChips';
import { useRowWindow } from '../../ui/useRowWindow';

const HEADINGS = ['Name', 'Kind', 'Offset', 'Size', 'Status', 'Export'];
/** Every row is this tall (the CSS reads it from `--row-height`): only the rows in view are drawn. */
const ROW_HEIGHT = 24;
const TABLE_STYLE = { '--row-height': `${ROW_HEIGHT}px` } as CSSProperties;

export interface BrowserPanelProps {
  readonly title: string;
  readonly emptyText: string;
  readonly categories: readonly CategoryItem[];
  readonly rows: readonly DrawnRow[];
  readonly categoryFilter: string;
  readonly selectedId: string | undefined;
  readonly expandedIds: ReadonlySet<string>;
  readonly detached?: boolean;
  readonly actions?: ReactNode;
  readonly onCategory: (key: string) => void;
  readonly onSelect: (id: string) => void;
  readonly onToggle: (id: string) => void;
}

interface BrowserRowProps {
  readonly item: DrawnRow;
  /** The row's place in the whole list, for assistive technology that sees only the rows drawn. */
  readonly index: number;
  readonly selected: boolean;
  readonly expanded: boolean;
  readonly onClick: (item: DrawnRow) => void;
}

/** Every expand asks the tree for fresh rows; a row whose texts did not change is not drawn again. */
function sameRow(before: BrowserRowProps, after: BrowserRowProps): boolean {
  const [a, b] = [before.item, after.item];
  return (
    before.index === after.index &&
    before.selected === after.selected &&
    before.expanded === after.expanded &&
    before.onClick === after.onClick &&
    a.row.summary === b.row.summary &&
    a.row.id === b.row.id &&
    a.row.name === b.row.name &&
    a.row.status === b.row.status &&
    a.row.depth === b.row.depth &&
    a.row.hasChildren === b.row.hasChildren &&
    (Object.keys(a.cells) as (keyof RowCells)[]).every((key) => a.cells[key] === b.cells[key])
  );
}

const BrowserRow = memo(function BrowserRow({ item, index, selected, expanded, onClick }: BrowserRowProps) {
  const { row, cells } = item;
  const { summary } = row;
  const classes = ['browser-row', `level-${Math.min(row.depth, 2)}`, row.kind === 'folder' && 'folder', selected && 'selected'];
  const Expander = expanded ? ChevronDown : ChevronRight;
  return (
    <button
      type="button"
      role="row"
      aria-rowindex={index + 2}
      className={classes.filter(Boolean).join(' ')}
      data-node-id={row.id}
      aria-selected={selected}
      aria-expanded={row.hasChildren ? expanded : undefined}
      title={rowTooltip(row)}
      onClick={() => onClick(item)}
    >
      <span role="cell" className="cell-name" title={summary.name}>
        {row.hasChildren ? <Expander size={13} className="expander" aria-hidden /> : <span className="expander" />}
        <span className="cell-text">{row.name}</span>
      </span>
      <span role="cell" title={summary.kind}>{cells.kind}</span>
      <span role="cell" title={summary.offset}>{cells.offset}</span>
      <span role="cell" title={summary.size}>{cells.size}</span>
      <span role="cell" title={summary.status}>{cells.status}</span>
      <span role="cell" title={summary.export}>{cells.export}</span>
    </button>
  );
}, sameRow);

export function BrowserPanel(props: BrowserPanelProps) {
  const { rows, categories, categoryFilter, selectedId, expandedIds, onToggle, onSelect } = props;
  const clickRow = useCallback(
    (item: DrawnRow) => {
      if (item.row.hasChildren) onToggle(item.row.id);
      onSelect(item.row.id);
    },
    [onToggle, onSelect],
  );
  const rowsRef = useRef<HTMLDivElement>(null);
  const shown = useRowWindow(rowsRef, rows.length, ROW_HEIGHT);
  return (
    <Panel title={props.title} className={props.detached ? 'center-module browser-panel detached' : 'center-module browser-panel'} actions={props.actions}>
      <div className="chip-row">
        {categoryChips(categories).map((chip) => (
          <StatusChip key={chip.key} text={chip.text} active={chip.active} />
        ))}
      </div>
      <div className="browser-body" data-testid="file-browser">
        <nav className="browser-sidebar" aria-label="Categories">
          {categories.map((item) => (
            <button
              key={item.key}
              type="button"
              className={item.key === categoryFilter ? 'active' : undefined}
              aria-pressed={item.key === categoryFilter}
              data-category={item.key}
              title={categoryTooltip(item)}
              onClick={() => props.onCategory(item.key)}
            >
              <Volume2 size={15} aria-hidden />
              <span className="category-label">{item.label}</span>
              <span className="category-count">{item.count}</span>
            </button>
          ))}
        </nav>
        <div className="browser-table" role="table" aria-label="Disk contents" aria-rowcount={rows.length + 1} style={TABLE_STYLE}>
          <div className="browser-head" role="row" aria-rowindex={1}>
            {HEADINGS.map((heading) => (
              <span key={heading} role="columnheader">
                {heading}
              </span>
            ))}
          </div>
          {/* Blank blocks stand in for the rows not drawn (padding would make the fixed-height list grow). */}
          <div ref={rowsRef} className="browser-rows" role="rowgroup">
            <div aria-hidden style={{ height: shown.above }} />
            {rows.length === 0 ? (
              <EmptyState icon={ListFilter} text={props.emptyText} />
            ) : (
              rows.slice(shown.first, shown.end).map((item, offset) => (
                <BrowserRow
                  key={item.row.id}
                  item={item}
                  index={shown.first + offset}
                  selected={item.row.id === selectedId}
                  expanded={expandedIds.has(item.row.id)}
                  onClick={clickRow}
                />
              ))
            )}
            <div aria-hidden style={{ height: shown.below }} />
          </div>
        </div>
      </div>
    </Panel>
  );
}
