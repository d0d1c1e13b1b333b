import type { HostWindowEventKind, HostWindows } from '../host/hostWindows';
import type { WindowHandle, WindowShell } from '../platform/windowShell';

/** The page's window shell over the desktop host's window interface. */
export function hostWindowShell(windows: HostWindows): WindowShell {
  const handle = (label: string): WindowHandle => ({
    show: () => windows.show(label),
    setFocus: () => windows.focus(label),
    close: () => windows.close(label),
  });
  return {
    async findWindow(label) {
      return (await windows.exists(label)) ? handle(label) : null;
    },
    async createWindow(window, notify) {
      // Heard from before the request, so an early answer is not missed; each kind is passed on once,
      // and the window's end (destroyed or error) ends the listening.
      const heard = new Set<HostWindowEventKind>();
      const calls: Record<HostWindowEventKind, (payload: string) => void> = {
        created: () => notify.created(),
        destroyed: () => notify.destroyed(),
        error: (payload) => notify.error(payload),
      };
      const stop = windows.onEvent(window.label, (event) => {
        if (heard.has(event.event) || !(event.event in calls)) return;
        heard.add(event.event);
        if (event.event !== 'created') stop();
        calls[event.event](event.payload);
      });
      const { label, ...settings } = window;
      try {
        await windows.create(label, settings);
      } catch (failure) {
        stop();
        throw failure;
      }
    },
    async closeOwnWindow() {
      await windows.close(await windows.currentLabel());
    },
  };
}
