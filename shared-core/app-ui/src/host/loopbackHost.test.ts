import { describe, expect, it, vi } from 'vitest';
import { HOST_WINDOW_EVENT } from './hostWindows';
import { connectLoopbackHost, SESSION_KEY, type LoopbackScope } from './loopbackHost';

interface Sent {
  readonly path: string;
  readonly headers: Record<string, string>;
  readonly body: unknown;
}

/** A page at `hash` whose server answers each POST through `answer`; event polls wait until `events` gives. */
function pageAt(hash: string, answer: (path: string, body: unknown) => Response = () => Response.json(null), stored: Record<string, string> = {}) {
  const sent: Sent[] = [];
  const target = new EventTarget();
  const polls: ((items: unknown[]) => void)[] = [];
  const storage = new Map(Object.entries(stored));
  const scope: LoopbackScope & { address: string } = {
    address: `/index.html?browser=detached${hash}`,
    location: { hash, pathname: '/index.html', search: '?browser=detached' },
    history: { replaceState: (_data, _unused, url) => void (scope.address = url) },
    sessionStorage: { getItem: (key) => storage.get(key) ?? null, setItem: (key, value) => void storage.set(key, value) },
    async fetch(path, init) {
      const body = JSON.parse(String(init.body)) as unknown;
      sent.push({ path, headers: init.headers as Record<string, string>, body });
      if (path === '/host/events') return new Promise((resolve) => polls.push((items) => resolve(Response.json(items))));
      return answer(path, body);
    },
    addEventListener: target.addEventListener.bind(target),
    removeEventListener: target.removeEventListener.bind(target),
    dispatchEvent: target.dispatchEvent.bind(target),
    close: vi.fn(),
    focus: vi.fn(),
    setTimeout: (handler) => setTimeout(handler, 0),
  };
  return { scope, sent, target, polls, storage };
}

describe('the loopback host', () => {
  it.each([
    ['no fragment and nothing stored', ''],
    ['a fragment without a key', '#window=main'],
    ['a fragment without a label', '#key=abc'],
  ])('is absent with %s: the page is a plain browser page', (_case, hash) => {
    const { scope, sent } = pageAt(hash);
    expect(connectLoopbackHost(scope)).toBeUndefined();
    expect(sent).toEqual([]);
    expect(scope.address).toBe(`/index.html?browser=detached${hash}`);
  });

  it('takes the key out of the address bar and sends it, with the label, in headers only', async () => {
    const { scope, sent, storage } = pageAt('#key=s3cret&window=container-browser', () => Response.json({ ok: 1 }));
    const host = connectLoopbackHost(scope);
    expect(scope.address).toBe('/index.html?browser=detached');
    await expect(host?.invoke('default_output_folder')).resolves.toEqual({ ok: 1 });
    const call = sent.find((each) => each.path === '/host/command');
    expect(call).toEqual({
      path: '/host/command',
      headers: { 'X-Vexmoor-Key': 's3cret', 'X-Vexmoor-Window': 'container-browser', 'Content-Type': 'application/json' },
      body: { command: 'default_output_folder', args: {} },
    });
    expect(sent.every((each) => !each.path.includes('s3cret'))).toBe(true);
    expect(JSON.parse(storage.get(SESSION_KEY) ?? '')).toEqual({ key: 's3cret', window: 'container-browser' });
    host?.stop();
  });

  it('finds the key again after a reload of the same tab', async () => {
    const { scope, sent } = pageAt('', () => Response.json('main'), { [SESSION_KEY]: JSON.stringify({ key: 'k', window: 'main' }) });
    const host = connectLoopbackHost(scope);
    await expect(host?.windows.currentLabel()).resolves.toBe('main');
    expect(sent.find((each) => each.path === '/host/window')?.headers['X-Vexmoor-Key']).toBe('k');
    host?.stop();
  });

  it('rejects with the host\'s failure text', async () => {
    const { scope } = pageAt('#key=k&window=main', () => new Response('A window labelled main is already open.', { status: 422 }));
    const host = connectLoopbackHost(scope);
    await expect(host?.windows.create('main', { url: 'index.html', title: 'T', width: 1, height: 1 })).rejects.toThrow(
      'A window labelled main is already open.',
    );
    host?.stop();
  });

  it('passes the host\'s notifications on as window events and obeys close and focus', async () => {
    const { scope, target, polls } = pageAt('#key=k&window=container-browser');
    const heard: unknown[] = [];
    target.addEventListener(HOST_WINDOW_EVENT, (event) => heard.push((event as CustomEvent).detail));
    const host = connectLoopbackHost(scope);
    await vi.waitFor(() => expect(polls).toHaveLength(1));
    polls[0]?.([{ window: { label: 'container-browser', event: 'created', payload: '' } }, { do: 'focus' }]);
    await vi.waitFor(() => expect(polls).toHaveLength(2));
    polls[1]?.([{ do: 'close' }]);
    await vi.waitFor(() => expect(scope.close).toHaveBeenCalledTimes(1));
    expect(heard).toEqual([{ label: 'container-browser', event: 'created', payload: '' }]);
    expect(scope.focus).toHaveBeenCalledTimes(1);
    host?.stop();
  });

  it('says goodbye with its key as the page goes', () => {
    const { scope, target, sent } = pageAt('#key=k&window=main');
    const host = connectLoopbackHost(scope);
    target.dispatchEvent(new Event('pagehide'));
    expect(sent.find((each) => each.path === '/host/goodbye')?.headers['X-Vexmoor-Key']).toBe('k');
    host?.stop();
  });
});
