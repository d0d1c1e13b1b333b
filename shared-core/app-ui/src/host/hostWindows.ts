/**
 * The desktop host's window interface: find a window by label, create the detached browser window, show,
 * focus and close windows, and hear when a window is created, destroyed or fails. The host refuses every
 * request to resize, move or retitle a window.
 */

interface ScriptMessageHandler {
  postMessage(message: unknown): Promise<unknown>;
}

interface WindowScope extends WindowEventScope {
  readonly webkit?: { readonly messageHandlers?: Readonly<Record<string, ScriptMessageHandler | undefined>> };
}

/** The name under which the host registers its window interface. */
export const HOST_WINDOWS_NAME = 'vexmoorWindows';
/** The event the host dispatches on the page's window for every window notification. */
export const HOST_WINDOW_EVENT = 'vexmoor-window';

export type HostWindowEventKind = 'created' | 'destroyed' | 'error';

export interface HostWindowEvent {
  readonly label: string;
  readonly event: HostWindowEventKind;
  /** The failure's text for an error; empty otherwise. */
  readonly payload: string;
}

export interface NewHostWindow {
  /** A page address of the host's own origin, such as "index.html?browser=detached". */
  readonly url: string;
  readonly title: string;
  readonly width: number;
  readonly height: number;
  readonly minWidth?: number;
  readonly minHeight?: number;
  readonly resizable?: boolean;
  readonly maximizable?: boolean;
}

export interface HostWindows {
  /** The label of the window this page runs in. */
  currentLabel(): Promise<string>;
  exists(label: string): Promise<boolean>;
  /**
   * Asks for a new window; rejects when the host refuses. Listen with `onEvent` before calling: the
   * created, destroyed and error notifications may come before this call settles.
   */
  create(label: string, window: NewHostWindow): Promise<void>;
  show(label: string): Promise<void>;
  focus(label: string): Promise<void>;
  close(label: string): Promise<void>;
  /** Always refused by the host: the window keeps the size the user gives it. */
  setSize(label: string, width: number, height: number): Promise<void>;
  /** Calls `listener` for every notification about `label`; answers the function that stops listening. */
  onEvent(label: string, listener: (event: HostWindowEvent) => void): () => void;
}

function isWindowEvent(detail: unknown): detail is HostWindowEvent {
  const candidate = detail as Partial<HostWindowEvent> | null;
  return typeof candidate?.label === 'string' && typeof candidate.event === 'string';
}

/** Sends one window request; resolves with the host's answer, rejects with its refusal text. */
export type WindowRequestSender = (message: Readonly<Record<string, unknown>>) => Promise<unknown>;

/** Where the host's notifications arrive: the page's window, as "vexmoor-window" events. */
export interface WindowEventScope {
  addEventListener?(type: string, listener: (event: Event) => void): void;
  removeEventListener?(type: string, listener: (event: Event) => void): void;
}

/** The window interface over any channel to a host: WebKit's message handler or the loopback server. */
export function hostWindowsOver(send: WindowRequestSender, scope: WindowEventScope): HostWindows {
  return {
    currentLabel: async () => String(await send({ op: 'current' })),
    exists: async (label) => (await send({ op: 'exists', label })) === true,
    create: async (label, window) => void (await send({ op: 'create', label, ...window })),
    show: async (label) => void (await send({ op: 'show', label })),
    focus: async (label) => void (await send({ op: 'focus', label })),
    close: async (label) => void (await send({ op: 'close', label })),
    setSize: async (label, width, height) => void (await send({ op: 'setSize', label, width, height })),
    onEvent(label, listener) {
      const heard = (event: Event) => {
        const detail = (event as CustomEvent<unknown>).detail;
        if (isWindowEvent(detail) && detail.label === label) listener(detail);
      };
      scope.addEventListener?.(HOST_WINDOW_EVENT, heard);
      return () => scope.removeEventListener?.(HOST_WINDOW_EVENT, heard);
    },
  };
}

/** The host's window interface when the page runs inside the WebKit desktop host, else undefined. */
export function findHostWindows(scope: unknown = globalThis): HostWindows | undefined {
  const windowScope = scope as WindowScope;
  const handler = windowScope.webkit?.messageHandlers?.[HOST_WINDOWS_NAME];
  if (!handler || typeof handler.postMessage !== 'function') return undefined;
  return hostWindowsOver((message) => handler.postMessage(message), windowScope);
}
