import type { HostInvoke } from '../host/hostBridge';
import type { WindowHandle, WindowShell } from '../platform/windowShell';

/**
 * The desktop host's window commands, answered through its command bridge like every other command:
 *   find_window {label} → true when a window with that label is open, else false
 *   show_window {label}, focus_window {label}, close_window {label} → null
 *   create_window {label, url, title, width, height, minWidth, minHeight, resizable, maximizable} → null once
 *     the window is being made; its fate comes as window events
 *   close_current_window {} → null; closes the window of the page that sent it
 */
export const HOST_WINDOW_COMMANDS = {
  find: 'find_window',
  show: 'show_window',
  focus: 'focus_window',
  close: 'close_window',
  create: 'create_window',
  closeCurrent: 'close_current_window',
} as const;

export type HostWindowEventKind = 'created' | 'destroyed' | 'error';

/** What the host tells the page that created a window about that window. */
export interface HostWindowEvent {
  readonly label: string;
  readonly kind: HostWindowEventKind;
  /** The error's text, for an error. */
  readonly payload?: unknown;
}

/** A source of the host's window events; answers a function that stops listening. */
export type HostWindowEvents = (listener: (event: HostWindowEvent) => void) => () => void;

/** The DOM event the host dispatches on the creating page's window, with a `HostWindowEvent` as detail. */
export const HOST_WINDOW_EVENT = 'vexmoor-window';

function isHostWindowEvent(value: unknown): value is HostWindowEvent {
  if (typeof value !== 'object' || value === null) return false;
  const { label, kind } = value as Record<string, unknown>;
  return typeof label === 'string' && (kind === 'created' || kind === 'destroyed' || kind === 'error');
}

export function domHostWindowEvents(scope: EventTarget = window): HostWindowEvents {
  return (listener) => {
    const heard = (event: Event) => {
      const detail = (event as CustomEvent<unknown>).detail;
      if (isHostWindowEvent(detail)) listener(detail);
    };
    scope.addEventListener(HOST_WINDOW_EVENT, heard);
    return () => scope.removeEventListener(HOST_WINDOW_EVENT, heard);
  };
}

export function hostWindows(invoke: HostInvoke, events: HostWindowEvents): WindowShell {
  const command = async (name: string, args: Readonly<Record<string, unknown>> = {}) => {
    await invoke(name, args);
  };
  const handle = (label: string): WindowHandle => ({
    show: () => command(HOST_WINDOW_COMMANDS.show, { label }),
    setFocus: () => command(HOST_WINDOW_COMMANDS.focus, { label }),
    close: () => command(HOST_WINDOW_COMMANDS.close, { label }),
  });
  return {
    async findWindow(label) {
      return (await invoke(HOST_WINDOW_COMMANDS.find, { label })) === true ? handle(label) : null;
    },
    async createWindow(window, notify) {
      // Heard from before the request, so an early answer is not missed; each kind is passed on once,
      // and the window's end (destroyed or error) ends the listening.
      const heard = new Set<HostWindowEventKind>();
      const calls: Record<HostWindowEventKind, (payload: unknown) => void> = {
        created: () => notify.created(),
        destroyed: () => notify.destroyed(),
        error: (payload) => notify.error(payload),
      };
      const stop = events((event) => {
        if (event.label !== window.label || heard.has(event.kind)) return;
        heard.add(event.kind);
        if (event.kind !== 'created') stop();
        calls[event.kind](event.payload);
      });
      try {
        await command(HOST_WINDOW_COMMANDS.create, { ...window });
      } catch (failure) {
        stop();
        throw failure;
      }
    },
    closeOwnWindow: () => command(HOST_WINDOW_COMMANDS.closeCurrent),
  };
}
