import type { KeyValueStorage } from '../../storage/keyValueStorage';
import type { StorageNotifications } from '../storageNotifications';

export interface StorageWindow {
  readonly storage: KeyValueStorage;
  readonly notifications: StorageNotifications;
}

/**
 * One origin's storage seen from several windows, as a browser shares it: a write that changes a value
 * notifies every other window, later (never the writer, never at once); clearing notifies with no key.
 */
export function sharedStorage(initial: Record<string, string> = {}) {
  const values = new Map(Object.entries(initial));
  const windows: Set<(key: string | null) => void>[] = [];
  let full = false;
  const notifyAllBut = (writer: Set<(key: string | null) => void> | undefined, key: string | null) => {
    for (const listeners of windows) {
      if (listeners === writer) continue;
      setTimeout(() => {
        for (const listener of listeners) listener(key);
      }, 0);
    }
  };
  return {
    values,
    window(): StorageWindow {
      const listeners = new Set<(key: string | null) => void>();
      windows.push(listeners);
      return {
        storage: {
          getItem: (key) => values.get(key) ?? null,
          setItem(key, value) {
            if (full) throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
            if (values.get(key) === value) return;
            values.set(key, value);
            notifyAllBut(listeners, key);
          },
        },
        notifications(listener) {
          listeners.add(listener);
          return () => listeners.delete(listener);
        },
      };
    },
    /** As another tab or the browser's settings would: every window hears it. */
    clear() {
      values.clear();
      notifyAllBut(undefined, null);
    },
    /** Makes every write fail, as a full storage does. */
    setFull(value: boolean) {
      full = value;
    },
  };
}

/** Lets the notifications already sent arrive. */
export function delivered(): Promise<void> {
  return new Promise((resolve) => setTimeout(resolve, 0));
}
