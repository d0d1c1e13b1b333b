import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { App } from './App';
import { createActivityStore } from './activity/activityStore';
import { browserWindows } from './detached/browserWindows';
import { detachedAddress, isDetachedStart } from './detached/detachedWindow';
import { hostWindowShell } from './detached/hostWindows';
import { afterNextFrame } from './detached/snapshotPublisher';
import { startDetachedWindow } from './detached/startDetached';
import { windowStorageNotifications } from './detached/storageNotifications';
import { offThreadEngine } from './engine/engineWorker';
import { compileEngineModule } from './engine/compileEngineModule';
import { engineWasmUrl, loadEngine } from './engine/loadEngine';
import { offThreadOn } from './engine/offThreadOn';
import { findHostInvoke } from './host/hostBridge';
import { findHostWindows } from './host/hostWindows';
import { connectLoopbackHost } from './host/loopbackHost';
import { LANGUAGE_STORAGE_KEY, pickLanguage } from './i18n/language';
import { text } from './i18n/text';
import { failureText } from './i18n/textError';
import { browserPlatform } from './platform/browserPlatform';
import { windowBrowserServices } from './platform/browserServices';
import { copyText } from './platform/clipboard';
import { hostPlatform } from './platform/hostPlatform';
import { createWorkflow } from './workflow/workflow';

const root = document.getElementById('root');

function warnLinkFailure(failure: unknown): void {
  console.warn('[Vexmoor] The link could not be opened:', failure);
}
if (!root) throw new Error('The page has no #root element.');

function showEngineFailure(container: HTMLElement, failure: unknown): void {
  console.error('[Vexmoor] The engine could not be loaded:', failure);
  const language = pickLanguage(localStorage.getItem(LANGUAGE_STORAGE_KEY), navigator.language);
  document.documentElement.lang = language;
  container.textContent = text(language, 'error.engineNotLoaded', { reason: failureText(failure, language) });
}

// The main window draws its panel at once and its actions wait for the engine; the detached window is
// only a view of the engine's tree, so it waits for the engine before it draws.
async function start(container: HTMLElement): Promise<void> {
  const language = pickLanguage(localStorage.getItem(LANGUAGE_STORAGE_KEY), navigator.language);
  // Three surroundings: the WebKit desktop host, the browser host over loopback HTTP, or a plain browser.
  // The browser host's key leaves the address bar before anything else runs.
  const loopback = findHostInvoke() ? undefined : connectLoopbackHost();
  // Compiled once, for the page's engine and the worker's; a failed compile fails the page's engine.
  const compiled = compileEngineModule(engineWasmUrl(document.baseURI));
  const engine = loadEngine(document.baseURI, compiled);
  const invoke = findHostInvoke() ?? loopback?.invoke;
  const platform = invoke ? hostPlatform(invoke) : browserPlatform(windowBrowserServices());
  const hostWindows = findHostWindows() ?? loopback?.windows;
  const windows = hostWindows ? hostWindowShell(hostWindows) : browserWindows();
  const notifications = windowStorageNotifications();
  if (isDetachedStart(location.search)) {
    startDetachedWindow(container, { engine: await engine, platform, windows, notifications });
    return;
  }
  const activity = createActivityStore();
  // A load's reading and scanning run in a worker of their own, so the panel answers meanwhile.
  const offThread = offThreadEngine(document.baseURI, () => engine.then(offThreadOn), compiled);
  const workflow = createWorkflow(
    {
      engine,
      offThread,
      platform,
      activity,
      storage: localStorage,
      copyText: (value) => copyText(value),
      now: () => new Date(),
      browserWindows: { shell: windows, notifications, address: detachedAddress(location), afterFrame: afterNextFrame },
    },
    language,
  );
  window.addEventListener('pagehide', () => {
    workflow.dispose();
    activity.dispose();
  });
  const root = createRoot(container);
  engine.catch((failure: unknown) => {
    root.unmount();
    showEngineFailure(container, failure);
  });
  root.render(
    <StrictMode>
      <App
        workflow={workflow}
        activity={activity}
        hostMode={platform.hostMode}
        {...(invoke ? { openExternalUrl: (url: string) => void invoke('open_external_url', { url }).catch(warnLinkFailure) } : {})}
      />
    </StrictMode>,
  );
}

start(root).catch((failure: unknown) => showEngineFailure(root, failure));
