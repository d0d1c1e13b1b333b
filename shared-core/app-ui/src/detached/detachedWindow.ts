import type { NewWindow } from '../platform/windowShell';

/** The one detached browser window's label in the desktop host. */
export const DETACHED_WINDOW_LABEL = 'container-browser';
export const DETACHED_WINDOW_TITLE = 'Vexmoor — Container Browser';
/** A browser window's name is a target name, not a title: a plain hyphen. */
export const DETACHED_BROWSER_WINDOW_NAME = 'Vexmoor - Container Browser';

const DETACHED_QUERY = '?browser=detached';

/** The page's address as the detached window loads it. */
export function detachedAddress(location: Pick<Location, 'protocol' | 'origin' | 'pathname'>): string {
  const web = location.protocol === 'http:' || location.protocol === 'https:';
  return web ? `${location.origin}${location.pathname}${DETACHED_QUERY}` : `index.html${DETACHED_QUERY}`;
}

/** Whether a page loaded with this query starts as the detached browser rather than the main window. */
export function isDetachedStart(search: string): boolean {
  return new URLSearchParams(search).get('browser') === 'detached';
}

export function detachedWindow(url: string): NewWindow {
  return {
    label: DETACHED_WINDOW_LABEL,
    url,
    title: DETACHED_WINDOW_TITLE,
    width: 1350,
    height: 860,
    minWidth: 900,
    minHeight: 600,
    resizable: true,
    maximizable: true,
  };
}
