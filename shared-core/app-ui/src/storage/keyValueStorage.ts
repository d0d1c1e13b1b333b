/** The part of the page's persistent storage the settings need; `localStorage` fits it, tests pass a map. */
export type KeyValueStorage = Pick<Storage, 'getItem' | 'setItem'>;
