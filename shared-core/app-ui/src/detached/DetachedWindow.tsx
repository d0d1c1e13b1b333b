import { text } from '../i18n/text';
import { shownSelectedId, type DetachedBrowser } from './detachedBrowser';
import { DETACHED_WINDOW_TITLE } from './detachedWindow';
import { disabledTooltips, statusBarTexts, statusChips, toolbarSubtitle } from './toolbar';
import { useDetachedState, useDetachedView } from './useDetached';

/** The browser panel's fixed title and empty text in this window. */
const BROWSER_TITLE = 'File Browser - Disk Contents';
const EMPTY_TEXT = 'No items in this category.';

/**
 * A plain drawing of the detached window: toolbar, browser, selection and status bar. The front panel's
 * browser and selection panels take the place of the two middle parts.
 */
export function DetachedWindow({ browser }: { browser: DetachedBrowser }) {
  const state = useDetachedState(browser);
  const view = useDetachedView(state);
  const { snapshot, categoryFilter, expandedIds } = state;
  const tooltips = disabledTooltips(view.diskSummary);
  const details = view.browser.details;
  const selectedId = shownSelectedId(state);
  return (
    <main className="detached-browser">
      <header aria-label="toolbar">
        <h1>{DETACHED_WINDOW_TITLE}</h1>
        <p>{toolbarSubtitle(snapshot)}</p>
        <ul aria-label="status">
          {statusChips(view.diskSummary).map((chip) => (
            <li key={chip.label} data-active={chip.active}>
              {chip.label}
            </li>
          ))}
        </ul>
        <button type="button" onClick={() => void browser.saveReport()}>
          Save Report
        </button>
        <button type="button" disabled title={tooltips.savePackage}>
          Save Package
        </button>
        <button type="button" disabled title={tooltips.exportSysex}>
          Export SysEx
        </button>
        <button type="button" disabled title={tooltips.exportMidi}>
          Export MIDI
        </button>
        <button type="button" onClick={() => void browser.dockBack()}>
          Dock Back
        </button>
      </header>
      <section aria-label={BROWSER_TITLE}>
        <ul aria-label="categories">
          {view.browser.categories.map((category) => (
            <li key={category.key}>
              <button
                type="button"
                aria-pressed={categoryFilter === category.key}
                onClick={() => browser.setCategory(category.key)}
              >
                {category.label} {category.count}
              </button>
            </li>
          ))}
        </ul>
        {view.browser.rows.length === 0 ? (
          <p>{EMPTY_TEXT}</p>
        ) : (
          <ul aria-label="rows">
            {view.browser.rows.map((row) => (
              <li key={row.id}>
                <button
                  type="button"
                  data-id={row.id}
                  aria-pressed={selectedId === row.id}
                  aria-expanded={row.hasChildren ? expandedIds.has(row.id) : undefined}
                  onClick={() => {
                    if (row.hasChildren) browser.toggleExpanded(row.id);
                    browser.select(row.id);
                  }}
                >
                  {row.name}
                </button>
              </li>
            ))}
          </ul>
        )}
      </section>
      <aside aria-label={text(snapshot.language, 'panel.selectionInfo')}>
        {details ? (
          <dl>
            <dt>{details.title}</dt>
            <dd>{details.type}</dd>
            <dd>{details.status}</dd>
            <dd>{details.note}</dd>
          </dl>
        ) : (
          <p>{text(snapshot.language, 'empty.selection')}</p>
        )}
      </aside>
      <footer aria-label="status bar">
        {statusBarTexts(snapshot).map((line) => (
          <span key={line}>{line.toUpperCase()}</span>
        ))}
      </footer>
    </main>
  );
}
