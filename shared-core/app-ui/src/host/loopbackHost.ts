/**
 * The browser host: the same commands and window interface as the WebKit host, over HTTP to the loopback
 * server that opened this page. The server gives each page window a key and a label in its address's
 * fragment (which a browser never sends anywhere); every call carries both in request headers, never in
 * the address. The host's notifications come back through a poll that is always waiting at the server.
 */
import type { HostInvoke } from './hostBridge';
import { HOST_WINDOW_EVENT, hostWindowsOver, type HostWindows } from './hostWindows';

export const SECRET_HEADER = 'X-Vexmoor-Key';
export const WINDOW_HEADER = 'X-Vexmoor-Window';
/** Keeps the key across a reload of the same tab once the fragment is gone. */
export const SESSION_KEY = 'vexmoor-loopback-host';

export interface LoopbackHost {
  readonly invoke: HostInvoke;
  readonly windows: HostWindows;
  /** Stops asking for notifications. */
  stop(): void;
}

/** What the connection needs of the page's window. */
export interface LoopbackScope {
  readonly location: { readonly hash: string; readonly pathname: string; readonly search: string };
  readonly history: { replaceState(data: unknown, unused: string, url: string): void };
  readonly sessionStorage: Pick<Storage, 'getItem' | 'setItem'>;
  fetch(input: string, init: RequestInit): Promise<Response>;
  addEventListener(type: string, listener: (event: Event) => void): void;
  removeEventListener(type: string, listener: (event: Event) => void): void;
  dispatchEvent(event: Event): boolean;
  close(): void;
  focus(): void;
  setTimeout(handler: () => void, ms: number): unknown;
}

interface Credentials {
  readonly key: string;
  readonly window: string;
}

/** An item the host sends with an answered poll. */
interface HostItem {
  readonly window?: unknown;
  readonly do?: 'close' | 'focus';
}

const RETRY_MS = 1000;

/** The key and label from "#key=...&window=...", taken out of the address bar; else the tab's stored ones. */
function takeCredentials(scope: LoopbackScope): Credentials | undefined {
  const fragment = new URLSearchParams(scope.location.hash.replace(/^#/, ''));
  const key = fragment.get('key');
  const window = fragment.get('window');
  if (key && window) {
    scope.history.replaceState(null, '', scope.location.pathname + scope.location.search);
    scope.sessionStorage.setItem(SESSION_KEY, JSON.stringify({ key, window }));
    return { key, window };
  }
  try {
    const stored = JSON.parse(scope.sessionStorage.getItem(SESSION_KEY) ?? 'null') as Partial<Credentials> | null;
    if (typeof stored?.key === 'string' && typeof stored.window === 'string') return { key: stored.key, window: stored.window };
  } catch {
    // Not ours: a plain browser page.
  }
  return undefined;
}

/** The loopback host when this page was opened by it, else undefined (a plain browser or the WebKit host). */
export function connectLoopbackHost(scope: LoopbackScope = window): LoopbackHost | undefined {
  const credentials = takeCredentials(scope);
  if (!credentials) return undefined;
  const headers = {
    [SECRET_HEADER]: credentials.key,
    [WINDOW_HEADER]: credentials.window,
    'Content-Type': 'application/json',
  };
  const post = async (path: string, message: unknown): Promise<unknown> => {
    const response = await scope.fetch(path, { method: 'POST', headers, body: JSON.stringify(message) });
    if (!response.ok) throw new Error(await response.text());
    return response.json();
  };

  let stopped = false;
  const deliver = (item: HostItem): void => {
    if (item.window !== undefined) scope.dispatchEvent(new CustomEvent(HOST_WINDOW_EVENT, { detail: item.window }));
    if (item.do === 'close') scope.close();
    if (item.do === 'focus') scope.focus();
  };
  const listen = (): void => {
    if (stopped) return;
    post('/host/events', null).then(
      (items) => {
        for (const item of Array.isArray(items) ? (items as HostItem[]) : []) deliver(item);
        listen();
      },
      () => scope.setTimeout(listen, RETRY_MS),
    );
  };
  // Sent as the page goes, so the host hears it at once (a reload comes back before the host gives up).
  const goodbye = (): void => {
    void scope.fetch('/host/goodbye', { method: 'POST', headers, body: 'null', keepalive: true }).catch(() => undefined);
  };
  scope.addEventListener('pagehide', goodbye);
  listen();

  return {
    invoke: (command, args = {}) => post('/host/command', { command, args }),
    windows: hostWindowsOver((message) => post('/host/window', message), scope),
    stop() {
      stopped = true;
      scope.removeEventListener('pagehide', goodbye);
    },
  };
}
