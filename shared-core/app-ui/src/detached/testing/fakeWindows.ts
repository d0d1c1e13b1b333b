import type { NewWindow, NewWindowEvents, WindowHandle, WindowShell } from '../../platform/windowShell';

interface OpenWindow {
  readonly window: NewWindow;
  readonly events: NewWindowEvents;
  shown: number;
  focused: number;
}

export interface WindowFailures {
  find?: string;
  create?: string;
  close?: string;
  closeOwn?: string;
}

/**
 * The desktop host's windows in memory, shared by every page: a created window is found at once and
 * reports created a moment later; closing one reports destroyed to its creator.
 */
export function fakeWindows() {
  const open = new Map<string, OpenWindow>();
  const created: NewWindow[] = [];
  const failures: WindowFailures = {};
  const refuse = (message: string | undefined) => {
    if (message !== undefined) throw new Error(message);
  };
  const end = (label: string, report: (events: NewWindowEvents) => void) => {
    const ending = open.get(label);
    open.delete(label);
    if (ending) report(ending.events);
  };
  const handle = (label: string, entry: OpenWindow): WindowHandle => ({
    show: async () => void (entry.shown += 1),
    setFocus: async () => void (entry.focused += 1),
    async close() {
      refuse(failures.close);
      end(label, (events) => events.destroyed());
    },
  });
  /** The shell as the page in the window labelled `label` sees it. */
  const shellOf = (label: string): WindowShell => ({
    async findWindow(wanted) {
      refuse(failures.find);
      const entry = open.get(wanted);
      return entry ? handle(wanted, entry) : null;
    },
    async createWindow(window, events) {
      refuse(failures.create);
      created.push(window);
      open.set(window.label, { window, events, shown: 0, focused: 0 });
      setTimeout(() => {
        if (open.get(window.label)?.events === events) events.created();
      }, 0);
    },
    async closeOwnWindow() {
      refuse(failures.closeOwn);
      end(label, (events) => events.destroyed());
    },
  });
  return {
    open,
    created,
    failures,
    shellOf,
    /** The user closes the window with its own controls. */
    closeByUser: (label: string) => end(label, (events) => events.destroyed()),
    /** The shell gives up on a window it was creating. */
    fail: (label: string, payload: unknown) => end(label, (events) => events.error(payload)),
  };
}
