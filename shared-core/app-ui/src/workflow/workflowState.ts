import type { LcdStatus } from '../activity/lcdStatus';
import type { LoadedSourceView } from '../engine/engine';
import type {
  BackupMode,
  BackupRecord,
  RawImageStatus,
  ScannedFile,
  SourceFacts,
  SourceRecord,
} from '../engine/records';
import type { Language } from '../i18n/language';
import type { SourceEntry } from '../source/sourceEntry';
import type { ProgressState } from './progress';
import type { RememberedOutput } from './rememberedOutput';
import type { UiScale } from './uiScale';

export type Page = 'rescue' | 'data' | 'test' | 'log' | 'info';

/** The main window's state; every change replaces the values it touches. */
export interface WorkflowState {
  readonly language: Language;
  readonly page: Page;
  readonly uiScale: UiScale;
  readonly source: SourceRecord | undefined;
  /** Sorted by path; the mock disk keeps its own order. */
  readonly files: readonly ScannedFile[];
  readonly sourceEntries: readonly SourceEntry[];
  readonly imageFile: File | undefined;
  /**
   * The engine's facts about `files`, and the handle of their load in the engine (its result tree and
   * all else asked of the load); both replaced with every load, the old handle disposed.
   */
  readonly facts: SourceFacts | undefined;
  readonly loaded: LoadedSourceView | undefined;
  readonly selectedId: string | undefined;
  readonly expandedIds: ReadonlySet<string>;
  readonly categoryFilter: string;
  /** Whether this window believes the detached browser is open. */
  readonly browserDetached: boolean;
  readonly recursiveScan: boolean;
  readonly backupMode: BackupMode;
  readonly outputFolder: string | undefined;
  readonly defaultOutputFolder: string;
  readonly rememberedOutput: RememberedOutput | undefined;
  readonly destinationPromptVisible: boolean;
  readonly currentPackageName: string | undefined;
  readonly currentPackagePath: string | undefined;
  readonly progress: ProgressState;
  readonly lcdStatus: LcdStatus;
  readonly lastPackageSummary: BackupRecord | undefined;
  /** False while the engine's module loads: the panel is drawn, its actions wait. */
  readonly engineReady: boolean;
  /** The raw image status in the engine's words; empty while the engine loads. */
  readonly rawImageStatusText: string;
  readonly logLines: readonly string[];
  readonly logCopied: boolean;
  readonly sourceGeneration: number;
}

/** No mode produces a raw image yet, so the plan for either mode reads the same. */
export const RAW_IMAGE_PLAN_STATUS: RawImageStatus = 'not-available';

export const IDLE_PROGRESS: ProgressState = { phase: 'idle', completed: 0, total: 0, message: 'Awaiting source.' };
