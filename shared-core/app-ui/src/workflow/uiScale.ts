import type { KeyValueStorage } from '../storage/keyValueStorage';

export type UiScale = 'fit' | '1' | '1.2' | '1.5';

export const UI_SCALES: readonly UiScale[] = ['fit', '1', '1.2', '1.5'];
export const UI_SCALE_STORAGE_KEY = 'vexmoor.uiScale';

function isUiScale(value: string | null): value is UiScale {
  return UI_SCALES.some((scale) => scale === value);
}

/**
 * The stored scale; anything else is replaced by "fit", which is written back. A storage that refuses
 * the write (private mode, full) still gives "fit": the window must open either way.
 */
export function readUiScale(storage: KeyValueStorage): UiScale {
  const stored = storage.getItem(UI_SCALE_STORAGE_KEY);
  if (isUiScale(stored)) return stored;
  try {
    storage.setItem(UI_SCALE_STORAGE_KEY, 'fit');
  } catch {
    // Nothing to keep: "fit" is also what an empty storage gives next time.
  }
  return 'fit';
}

export function storeUiScale(storage: KeyValueStorage, scale: UiScale): void {
  storage.setItem(UI_SCALE_STORAGE_KEY, scale);
}
