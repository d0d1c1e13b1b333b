/**
 * Change notifications of the page's persistent storage, heard when another window of the page writes it
 * (never for the window's own writes). The key is null when the storage was cleared. Answers a function
 * that stops listening.
 */
export type StorageNotifications = (listener: (key: string | null) => void) => () => void;

export function windowStorageNotifications(scope: Window = window): StorageNotifications {
  return (listener) => {
    const heard = (event: StorageEvent) => {
      if (event.storageArea === scope.localStorage) listener(event.key);
    };
    scope.addEventListener('storage', heard);
    return () => scope.removeEventListener('storage', heard);
  };
}
