import type { WindowHandle, WindowShell } from '../platform/windowShell';
import { DETACHED_BROWSER_WINDOW_NAME } from './detachedWindow';

/**
 * A plain browser's windows: `window.open` under the detached browser's window name, found again while
 * the window this page opened is still open. A browser tells nothing of a window's end, so only created
 * is ever reported.
 */
export function browserWindows(scope: Window = window): WindowShell {
  const opened = new Map<string, Window>();
  const handle = (target: Window): WindowHandle => ({
    // A page cannot raise a window; focusing brings it forward where the browser allows.
    show: async () => undefined,
    setFocus: async () => target.focus(),
    close: async () => target.close(),
  });
  return {
    async findWindow(label) {
      const target = opened.get(label);
      return target && !target.closed ? handle(target) : null;
    },
    async createWindow(window, events) {
      const target = scope.open(window.url, DETACHED_BROWSER_WINDOW_NAME, `width=${window.width},height=${window.height}`);
      if (!target) throw new Error('The browser blocked the new window; allow pop-ups for this page.');
      opened.set(window.label, target);
      events.created();
    },
    closeOwnWindow: async () => scope.close(),
  };
}
