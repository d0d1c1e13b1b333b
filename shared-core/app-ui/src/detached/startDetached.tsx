import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import type { Engine } from '../engine/engine';
import type { Platform } from '../platform/platform';
import type { WindowShell } from '../platform/windowShell';
import { createDetachedBrowser } from './detachedBrowser';
import { DetachedWindow } from './DetachedWindow';
import type { StorageNotifications } from './storageNotifications';

export interface DetachedStart {
  readonly engine: Engine;
  readonly platform: Platform;
  readonly windows: WindowShell;
  readonly notifications: StorageNotifications;
}

/** The page as the detached browser window: no workflow of its own, only the main window's snapshot. */
export function startDetachedWindow(container: HTMLElement, { engine, platform, windows, notifications }: DetachedStart): void {
  const browser = createDetachedBrowser({
    engine,
    storage: localStorage,
    notifications,
    platformLanguage: navigator.language,
    platform,
    windows,
    closePage: () => window.close(),
    now: () => new Date(),
  });
  window.addEventListener('pagehide', () => browser.dispose());
  createRoot(container).render(
    <StrictMode>
      <DetachedWindow browser={browser} />
    </StrictMode>,
  );
}
