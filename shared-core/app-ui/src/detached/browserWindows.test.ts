import { describe, expect, it, vi } from 'vitest';
import { browserWindows } from './browserWindows';
import { detachedWindow } from './detachedWindow';

function browserScope(opens: 'window' | 'nothing' = 'window') {
  const opened = { closed: false, focus: vi.fn(), close: vi.fn() };
  const scope = {
    open: vi.fn(() => (opens === 'window' ? opened : null)),
    close: vi.fn(),
  };
  return { opened, scope, shell: browserWindows(scope as unknown as Window) };
}

describe('a browser’s windows', () => {
  it('opens the address under the window name at 1350 × 860 and reports it created', async () => {
    const { scope, shell } = browserScope();
    const created = vi.fn();
    await shell.createWindow(detachedWindow('http://localhost:5173/?browser=detached'), {
      created,
      destroyed: () => undefined,
      error: () => undefined,
    });
    expect(scope.open).toHaveBeenCalledWith(
      'http://localhost:5173/?browser=detached',
      'Vexmoor - Container Browser',
      'width=1350,height=860',
    );
    expect(created).toHaveBeenCalledOnce();
  });

  it('finds the window it opened while that stays open, and closes it', async () => {
    const { opened, shell } = browserScope();
    const events = { created: () => undefined, destroyed: () => undefined, error: () => undefined };
    expect(await shell.findWindow('container-browser')).toBeNull();
    await shell.createWindow(detachedWindow('x'), events);
    const found = await shell.findWindow('container-browser');
    await found?.setFocus();
    await found?.close();
    expect(opened.focus).toHaveBeenCalledOnce();
    expect(opened.close).toHaveBeenCalledOnce();
    opened.closed = true;
    expect(await shell.findWindow('container-browser')).toBeNull();
  });

  it('fails when the browser blocks the window', async () => {
    const { shell } = browserScope('nothing');
    const created = vi.fn();
    await expect(
      shell.createWindow(detachedWindow('x'), { created, destroyed: () => undefined, error: () => undefined }),
    ).rejects.toThrow('The browser blocked the new window; allow pop-ups for this page.');
    expect(created).not.toHaveBeenCalled();
  });
});
