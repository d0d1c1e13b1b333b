import { BrowserPanel } from '../panel/pages/BrowserPanel';
import { SelectionPanel } from '../panel/pages/SelectionPanel';
import '../panel/panel.css';
import { selectionView } from '../panel/rules/selectionRows';
import { shownSelectedId, type DetachedBrowser } from './detachedBrowser';
import { DetachedToolbar } from './DetachedToolbar';
import './detached.css';
import { disabledTooltips, statusBarTexts, statusChips, toolbarSubtitle } from './toolbar';
import { useDetachedState, useDetachedView } from './useDetached';

// The browser panel here keeps English texts; only the selection panel follows the main window's language.
const BROWSER_TITLE = 'File Browser - Disk Contents';
const EMPTY_TEXT = 'No items in this category.';

/** The detached window: toolbar, the front panel's browser and selection panels, and the status bar. */
export function DetachedWindow({ browser }: { browser: DetachedBrowser }) {
  const state = useDetachedState(browser);
  const view = useDetachedView(state, browser.noSourceCategories);
  const { snapshot } = state;
  return (
    <div className="detached-browser">
      <DetachedToolbar
        subtitle={toolbarSubtitle(snapshot)}
        chips={statusChips(view.diskSummary)}
        tooltips={disabledTooltips(view.diskSummary)}
        onSaveReport={() => void browser.saveReport()}
        onDockBack={() => void browser.dockBack()}
      />
      <main className="detached-main">
        <BrowserPanel
          title={BROWSER_TITLE}
          emptyText={EMPTY_TEXT}
          categories={view.table.categories}
          rows={view.table.rows}
          categoryFilter={state.categoryFilter}
          selectedId={shownSelectedId(state)}
          expandedIds={state.expandedIds}
          detached
          onCategory={browser.setCategory}
          onSelect={browser.select}
          onToggle={browser.toggleExpanded}
        />
        <SelectionPanel view={selectionView(view.selection)} language={snapshot.language} detached />
      </main>
      <footer className="detached-status" aria-label="Status bar">
        {statusBarTexts(snapshot).map((line) => (
          <span key={line}>{line.toUpperCase()}</span>
        ))}
      </footer>
    </div>
  );
}
