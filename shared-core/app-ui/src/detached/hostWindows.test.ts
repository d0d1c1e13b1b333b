import { describe, expect, it, vi } from 'vitest';
import type { NewWindowEvents } from '../platform/windowShell';
import { fakeHost } from '../testing/fakeHost';
import { detachedWindow } from './detachedWindow';
import { domHostWindowEvents, HOST_WINDOW_EVENT, hostWindows, type HostWindowEvent } from './hostWindows';

function hostWithWindows(openLabels: string[] = []) {
  const host = fakeHost({
    find_window: (args) => openLabels.includes(String(args.label)),
    show_window: () => null,
    focus_window: () => null,
    close_window: () => null,
    create_window: () => null,
    close_current_window: () => null,
  });
  const target = new EventTarget();
  const send = (detail: unknown) => target.dispatchEvent(new CustomEvent(HOST_WINDOW_EVENT, { detail }));
  return { host, send, shell: hostWindows(host.invoke, domHostWindowEvents(target)) };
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
  it('finds, shows, focuses and closes a window by its label', async () => {
    const { host, shell } = hostWithWindows(['container-browser']);
    expect(await shell.findWindow('elsewhere')).toBeNull();
    const found = await shell.findWindow('container-browser');
    await found?.show();
    await found?.setFocus();
    await found?.close();
    await shell.closeOwnWindow();
    expect(host.calls).toEqual([
      ['find_window', { label: 'elsewhere' }],
      ['find_window', { label: 'container-browser' }],
      ['show_window', { label: 'container-browser' }],
      ['focus_window', { label: 'container-browser' }],
      ['close_window', { label: 'container-browser' }],
      ['close_current_window', {}],
    ]);
  });

  it('asks for the window with every setting', async () => {
    const { host, shell } = hostWithWindows();
    await shell.createWindow(detachedWindow('index.html?browser=detached'), recorder());
    expect(host.calls).toEqual([
      [
        'create_window',
        {
          label: 'container-browser',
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
    const { shell, send } = hostWithWindows();
    const events = recorder();
    await shell.createWindow(detachedWindow('x'), events);
    const heard: HostWindowEvent[] = [
      { label: 'other', kind: 'created' },
      { label: 'container-browser', kind: 'created' },
      { label: 'container-browser', kind: 'created' },
      { label: 'container-browser', kind: 'destroyed' },
      { label: 'container-browser', kind: 'error', payload: 'late' },
    ];
    for (const event of heard) send(event);
    send({ label: 'container-browser', kind: 'moved' });
    send(null);
    expect(events.heard).toEqual(['created', 'destroyed']);
  });

  it('passes on the error payload', async () => {
    const { shell, send } = hostWithWindows();
    const events = recorder();
    await shell.createWindow(detachedWindow('x'), events);
    send({ label: 'container-browser', kind: 'error', payload: 'no web view' });
    send({ label: 'container-browser', kind: 'destroyed' });
    expect(events.heard).toEqual(['error no web view']);
  });

  it('stops listening when the host refuses the window', async () => {
    const target = new EventTarget();
    const removed = vi.spyOn(target, 'removeEventListener');
    const host = fakeHost({ create_window: () => Promise.reject(new Error('refused')) });
    const shell = hostWindows(host.invoke, domHostWindowEvents(target));
    await expect(shell.createWindow(detachedWindow('x'), recorder())).rejects.toThrow('refused');
    expect(removed).toHaveBeenCalledOnce();
  });
});
