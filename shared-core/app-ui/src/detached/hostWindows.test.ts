import { describe, expect, it } from 'vitest';
import type { HostWindowEvent, HostWindows } from '../host/hostWindows';
import type { NewWindowEvents } from '../platform/windowShell';
import { detachedWindow } from './detachedWindow';
import { hostWindowShell } from './hostWindows';

/** A host window interface that records every request and lets the test send notifications. */
function fakeHostWindows(openLabels: string[] = [], refuseCreate = false) {
  const calls: unknown[][] = [];
  const listeners = new Set<(event: HostWindowEvent) => void>();
  const windows: HostWindows = {
    currentLabel: async () => (calls.push(['current']), 'container-browser'),
    exists: async (label) => (calls.push(['exists', label]), openLabels.includes(label)),
    create: async (label, window) => {
      calls.push(['create', label, window]);
      if (refuseCreate) throw new Error('refused');
    },
    show: async (label) => void calls.push(['show', label]),
    focus: async (label) => void calls.push(['focus', label]),
    close: async (label) => void calls.push(['close', label]),
    setSize: async () => Promise.reject(new Error('not permitted')),
    onEvent(label, listener) {
      const heard = (event: HostWindowEvent) => {
        if (event.label === label) listener(event);
      };
      listeners.add(heard);
      return () => listeners.delete(heard);
    },
  };
  const send = (event: HostWindowEvent) => [...listeners].forEach((listener) => listener(event));
  return { windows, calls, send, listeners };
}

function recorder(): NewWindowEvents & { heard: string[] } {
  const heard: string[] = [];
  return {
    heard,
    created: () => void heard.push('created'),
    destroyed: () => void heard.push('destroyed'),
    error: (payload) => void heard.push(`error ${String(payload)}`),
  };
}

describe('the host’s windows', () => {
  it('finds, shows, focuses and closes a window by its label, and closes its own', async () => {
    const { windows, calls } = fakeHostWindows(['container-browser']);
    const shell = hostWindowShell(windows);
    expect(await shell.findWindow('elsewhere')).toBeNull();
    const found = await shell.findWindow('container-browser');
    await found?.show();
    await found?.setFocus();
    await found?.close();
    await shell.closeOwnWindow();
    expect(calls).toEqual([
      ['exists', 'elsewhere'],
      ['exists', 'container-browser'],
      ['show', 'container-browser'],
      ['focus', 'container-browser'],
      ['close', 'container-browser'],
      ['current'],
      ['close', 'container-browser'],
    ]);
  });

  it('asks for the window with every setting', async () => {
    const { windows, calls } = fakeHostWindows();
    await hostWindowShell(windows).createWindow(detachedWindow('index.html?browser=detached'), recorder());
    expect(calls).toEqual([
      [
        'create',
        'container-browser',
        {
          url: 'index.html?browser=detached',
          title: 'Vexmoor — Container Browser',
          width: 1350,
          height: 860,
          minWidth: 900,
          minHeight: 600,
          resizable: true,
          maximizable: true,
        },
      ],
    ]);
  });

  it('passes on each of the window’s own events once, until its end', async () => {
    const { windows, send } = fakeHostWindows();
    const events = recorder();
    await hostWindowShell(windows).createWindow(detachedWindow('x'), events);
    const heard: HostWindowEvent[] = [
      { label: 'other', event: 'created', payload: '' },
      { label: 'container-browser', event: 'created', payload: '' },
      { label: 'container-browser', event: 'created', payload: '' },
      { label: 'container-browser', event: 'destroyed', payload: '' },
      { label: 'container-browser', event: 'error', payload: 'late' },
    ];
    for (const event of heard) send(event);
    expect(events.heard).toEqual(['created', 'destroyed']);
  });

  it('passes on the error payload and stops there', async () => {
    const { windows, send, listeners } = fakeHostWindows();
    const events = recorder();
    await hostWindowShell(windows).createWindow(detachedWindow('x'), events);
    send({ label: 'container-browser', event: 'error', payload: 'no web view' });
    send({ label: 'container-browser', event: 'destroyed', payload: '' });
    expect(events.heard).toEqual(['error no web view']);
    expect(listeners.size).toBe(0);
  });

  it('stops listening when the host refuses the window', async () => {
    const { windows, listeners } = fakeHostWindows([], true);
    await expect(hostWindowShell(windows).createWindow(detachedWindow('x'), recorder())).rejects.toThrow('refused');
    expect(listeners.size).toBe(0);
  });
});
