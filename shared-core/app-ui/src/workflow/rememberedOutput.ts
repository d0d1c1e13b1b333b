import type { KeyValueStorage } from '../storage/keyValueStorage';

export const OUTPUT_FOLDER_STORAGE_KEY = 'vexmoor.outputFolder';
/** Written by earlier versions; read when the current key is absent, never written. */
export const LEGACY_OUTPUT_FOLDER_STORAGE_KEY = 'vexmoor.lastBackupDestination';

export interface RememberedOutput {
  readonly label: string;
  /** ISO 8601 in UTC with milliseconds; empty when the stored record had none. */
  readonly savedAt: string;
}

function parseRememberedOutput(stored: string): RememberedOutput | undefined {
  let record: unknown;
  try {
    record = JSON.parse(stored);
  } catch {
    return undefined;
  }
  if (typeof record !== 'object' || record === null) return undefined;
  const { label, savedAt } = record as Record<string, unknown>;
  if (typeof label !== 'string' || label.trim() === '') return undefined;
  return { label, savedAt: typeof savedAt === 'string' ? savedAt : '' };
}

export function readRememberedOutput(storage: KeyValueStorage): RememberedOutput | undefined {
  const stored = storage.getItem(OUTPUT_FOLDER_STORAGE_KEY) ?? storage.getItem(LEGACY_OUTPUT_FOLDER_STORAGE_KEY);
  return stored === null ? undefined : parseRememberedOutput(stored);
}

export function rememberOutputFolder(storage: KeyValueStorage, path: string, now: Date): RememberedOutput {
  const record: RememberedOutput = { label: path, savedAt: now.toISOString() };
  storage.setItem(OUTPUT_FOLDER_STORAGE_KEY, JSON.stringify(record));
  return record;
}
