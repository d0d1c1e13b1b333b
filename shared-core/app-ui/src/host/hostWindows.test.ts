import { describe, expect, it } from 'vitest';
import { findHostWindows, HOST_WINDOW_EVENT } from './hostWindows';

function hostScope(answer: (message: Record<string, unknown>) => unknown = () => null) {
  const sent: Record<string, unknown>[] = [];
  const target = new EventTarget();
  const scope = {
    webkit: {
      messageHandlers: {
        vexmoorWindows: {
          postMessage: async (message: Record<string, unknown>) => {
            sent.push(message);
            return answer(message);
          },
        },
      },
    },
    addEventListener: target.addEventListener.bind(target),
    removeEventListener: target.removeEventListener.bind(target),
    dispatch: (detail: unknown) => target.dispatchEvent(new CustomEvent(HOST_WINDOW_EVENT, { detail })),
  };
  return { scope, sent };
}

describe('host windows', () => {
  it('exists only where the host registered it', () => {
    expect(findHostWindows({})).toBeUndefined();
    expect(findHostWindows(hostScope().scope)).toBeDefined();
  });

  it('sends each request with its op, label and window settings', async () => {
    const { scope, sent } = hostScope((message) => (message.op === 'exists' ? true : null));
    const windows = findHostWindows(scope);
    await expect(windows?.exists('container-browser')).resolves.toBe(true);
    await windows?.create('container-browser', { url: 'index.html?browser=detached', title: 'T', width: 1350, height: 860, minWidth: 900, minHeight: 600 });
    await windows?.close('container-browser');
    expect(sent).toEqual([
      { op: 'exists', label: 'container-browser' },
      { op: 'create', label: 'container-browser', url: 'index.html?browser=detached', title: 'T', width: 1350, height: 860, minWidth: 900, minHeight: 600 },
      { op: 'close', label: 'container-browser' },
    ]);
  });

  it('passes on a refusal as the rejection', async () => {
    const { scope } = hostScope();
    scope.webkit.messageHandlers.vexmoorWindows.postMessage = () => Promise.reject(new Error('Window operation setSize is not permitted.'));
    await expect(findHostWindows(scope)?.setSize('main', 900, 600)).rejects.toThrow('Window operation setSize is not permitted.');
  });

  it('hears the notifications of its window only, until it stops listening', () => {
    const { scope } = hostScope();
    const heard: string[] = [];
    const stop = findHostWindows(scope)?.onEvent('container-browser', (event) => heard.push(`${event.event}:${event.payload}`));
    scope.dispatch({ label: 'container-browser', event: 'created', payload: '' });
    scope.dispatch({ label: 'main', event: 'destroyed', payload: '' });
    scope.dispatch({ label: 'container-browser', event: 'error', payload: 'load failed' });
    stop?.();
    scope.dispatch({ label: 'container-browser', event: 'destroyed', payload: '' });
    expect(heard).toEqual(['created:', 'error:load failed']);
  });
});
