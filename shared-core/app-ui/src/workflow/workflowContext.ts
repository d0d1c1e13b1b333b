import type { ActivityStore } from '../activity/activityStore';
import type { BrowserWindows } from '../detached/browserLink';
import type { Engine } from '../engine/engine';
import type { OffThread } from '../engine/offThread';
import type { LogMessage } from '../engine/records';
import { text, type TextValues } from '../i18n/text';
import { failureText } from '../i18n/textError';
import type { TextKey } from '../i18n/textTables';
import type { Platform } from '../platform/platform';
import type { KeyValueStorage } from '../storage/keyValueStorage';
import { offThreadOn } from '../engine/offThreadOn';
import type { WorkflowState } from './workflowState';

/** What the workflow is given: the engine, its surroundings and the clock. */
export interface WorkflowDeps {
  /** The engine, or its module still loading: the panel draws meanwhile and the commands wait for it. */
  readonly engine: Engine | Promise<Engine>;
  /** A load's reading and scanning, in the engine worker; without it, on the engine above. */
  readonly offThread?: OffThread;
  readonly platform: Platform;
  readonly activity: ActivityStore;
  readonly storage: KeyValueStorage;
  /** Puts text on the clipboard; rejects where the platform cannot. */
  readonly copyText: (text: string) => Promise<void>;
  readonly now: () => Date;
  /** The detached browser's window and the storage notifications that tell of its docking. */
  readonly browserWindows: BrowserWindows;
}

/** The workflow's steps work on this: the state, the log and the one periodic timer (the mock scan). */
export interface WorkflowContext extends Omit<WorkflowDeps, 'engine' | 'offThread'> {
  /** The loaded engine: the workflow's steps run only once there is one. */
  readonly engine: Engine;
  readonly offThread: OffThread;
  state(): WorkflowState;
  update(patch: Partial<WorkflowState>): void;
  /** Appends a stamped line. */
  log(message: string): void;
  logText(key: TextKey, values?: TextValues): void;
  logMessages(messages: readonly LogMessage[]): void;
  /** A message as the log's line stamped `time`, in the window's language; not appended. */
  messageLine(message: LogMessage, time: Date): string;
  /** Appends lines already stamped, in one change. */
  appendLogLines(lines: readonly string[]): void;
  /** The text of a key in the window's language. */
  text(key: TextKey, values?: TextValues): string;
  /** A rejection as a message in the window's language. */
  failureText(failure: unknown): string;
  startMockScanTimer(tick: () => void, intervalMs: number): void;
  stopMockScan(): void;
}

export interface StateCell {
  get(): WorkflowState;
  set(next: WorkflowState): void;
}

export function createWorkflowContext(deps: WorkflowDeps, cell: StateCell, engine: () => Engine): WorkflowContext {
  let mockScanTimer: ReturnType<typeof setInterval> | undefined;
  const inPage = offThreadOnDemand(engine);
  const context: WorkflowContext = {
    ...deps,
    get engine() {
      return engine();
    },
    offThread: deps.offThread ?? inPage,
    state: () => cell.get(),
    update: (patch) => cell.set({ ...cell.get(), ...patch }),
    log(message) {
      const state = cell.get();
      cell.set({ ...state, logLines: [...state.logLines, context.engine.logLine(deps.now(), message)] });
    },
    logText: (key, values) => context.log(context.text(key, values)),
    // A load logs a line per file: they go in as one change, not one per line.
    logMessages(messages) {
      const now = deps.now();
      context.appendLogLines(messages.map((message) => context.messageLine(message, now)));
    },
    messageLine: (message, time) =>
      context.engine.logLine(time, context.engine.renderMessage(cell.get().language, message)),
    appendLogLines(lines) {
      const state = cell.get();
      if (lines.length > 0) cell.set({ ...state, logLines: [...state.logLines, ...lines] });
    },
    text: (key, values) => text(cell.get().language, key, values),
    failureText: (failure) => failureText(failure, cell.get().language),
    startMockScanTimer(tick, intervalMs) {
      context.stopMockScan();
      mockScanTimer = setInterval(tick, intervalMs);
    },
    stopMockScan() {
      if (mockScanTimer !== undefined) clearInterval(mockScanTimer);
      mockScanTimer = undefined;
    },
  };
  return context;
}

// The calls on this thread's engine, asked for when a call comes (the engine may still have been loading).
function offThreadOnDemand(engine: () => Engine): OffThread {
  return {
    scanFolder: (args, signal) => offThreadOn(engine()).scanFolder(args, signal),
    scanImage: (args, signal) => offThreadOn(engine()).scanImage(args, signal),
  };
}
