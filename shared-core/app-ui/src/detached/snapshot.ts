import type { ScannedFile, SourceRecord } from '../engine/records';
import type { Language } from '../i18n/language';
import type { KeyValueStorage } from '../storage/keyValueStorage';

export const SNAPSHOT_STORAGE_KEY = 'vexmoor.containerBrowserSnapshot';
/** Holds the time of the last dock request; only its change is heard, the value is never read. */
export const DOCK_EVENT_STORAGE_KEY = 'vexmoor.containerBrowserDockEvent';

/** What the main window publishes for the detached browser: its source, results, selection and package. */
export interface BrowserSnapshot {
  readonly source: SourceRecord | null;
  readonly files: readonly ScannedFile[];
  readonly selectedId: string | null;
  readonly expandedIds: readonly string[];
  readonly language: Language;
  readonly currentPackageName: string | null;
  readonly currentPackagePath: string | null;
  /** ISO 8601 UTC with milliseconds; empty for the defaults. */
  readonly savedAt: string;
}

export function defaultSnapshot(language: Language): BrowserSnapshot {
  return {
    source: null,
    files: [],
    selectedId: null,
    expandedIds: [],
    language,
    currentPackageName: null,
    currentPackagePath: null,
    savedAt: '',
  };
}

export type Fields = Readonly<Record<string, unknown>>;

export function isRecord(value: unknown): value is Fields {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

const isText = (value: unknown): value is string => typeof value === 'string';
const isTextOrNull = (value: unknown): value is string | null => value === null || isText(value);
const isLanguage = (value: unknown): value is Language => value === 'en' || value === 'ru';
const isTexts = (value: unknown): value is string[] => Array.isArray(value) && value.every(isText);
// The stored text may come from another version of the page, so each field is checked for its shape before
// it reaches the drawing. The file records themselves are read by the engine, which checks them fully.
const isSource = (value: unknown): value is SourceRecord | null =>
  value === null || (isRecord(value) && isText(value.label) && isText(value.kind));
const isFiles = (value: unknown): value is ScannedFile[] => Array.isArray(value) && value.every(isRecord);

function field<T>(record: Fields, name: keyof BrowserSnapshot, fits: (value: unknown) => value is T, fallback: T): T {
  const value = Object.hasOwn(record, name) ? record[name] : undefined;
  return fits(value) ? value : fallback;
}

/**
 * A parsed snapshot record laid over the defaults; anything but a record (a missing key or text that does
 * not parse) gives the defaults, and a field of the wrong type keeps its default.
 */
export function snapshotFromRecord(record: unknown, defaults: BrowserSnapshot): BrowserSnapshot {
  if (!isRecord(record)) return defaults;
  return {
    source: field(record, 'source', isSource, defaults.source),
    files: field(record, 'files', isFiles, defaults.files),
    selectedId: field(record, 'selectedId', isTextOrNull, defaults.selectedId),
    expandedIds: field(record, 'expandedIds', isTexts, defaults.expandedIds),
    language: field(record, 'language', isLanguage, defaults.language),
    currentPackageName: field(record, 'currentPackageName', isTextOrNull, defaults.currentPackageName),
    currentPackagePath: field(record, 'currentPackagePath', isTextOrNull, defaults.currentPackagePath),
    savedAt: field(record, 'savedAt', isText, defaults.savedAt),
  };
}

/**
 * The snapshot's JSON text with its files given as text already written: the files change only with a
 * load, while selection and expansion change with every click. The source and files come first, so the
 * part of the text that changes only with a load ends where the selection begins (see `loadPartEnd`).
 */
export function snapshotText(snapshot: BrowserSnapshot, filesText: string): string {
  const { source, selectedId, expandedIds, language, currentPackageName, currentPackagePath, savedAt } = snapshot;
  const rest = JSON.stringify({ selectedId, expandedIds, language, currentPackageName, currentPackagePath, savedAt });
  return `{"source":${JSON.stringify(source)},"files":${filesText},${rest.slice(1)}`;
}

// A comma followed by a quote is never inside a JSON string (a quote there is escaped), so this text in
// a record is always an object member named selectedId.
const SELECTION_MEMBER = ',"selectedId":';

/**
 * Where the last member named selectedId begins in snapshot text, or -1. In text from `snapshotText` all
 * before it is the source and files; in text from elsewhere it may be anything, and the reader checks.
 */
export function loadPartEnd(stored: string): number {
  return stored.lastIndexOf(SELECTION_MEMBER);
}

/** Writes the snapshot; a failed write (a full storage) is dropped and the other window keeps its copy. */
export function writeSnapshot(storage: KeyValueStorage, snapshot: BrowserSnapshot, filesText = JSON.stringify(snapshot.files)): void {
  try {
    storage.setItem(SNAPSHOT_STORAGE_KEY, snapshotText(snapshot, filesText));
  } catch {
    // Nothing to do: the next change writes again.
  }
}

/** Asks the main window to take the browser back. */
export function writeDockEvent(storage: KeyValueStorage, now: Date): void {
  try {
    storage.setItem(DOCK_EVENT_STORAGE_KEY, now.toISOString());
  } catch {
    // The host's destroyed notification still tells the main window.
  }
}
