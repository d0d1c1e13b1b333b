import { describe, expect, it } from 'vitest';
import type { KeyValueStorage } from '../storage/keyValueStorage';
import {
  LEGACY_OUTPUT_FOLDER_STORAGE_KEY,
  OUTPUT_FOLDER_STORAGE_KEY,
  readRememberedOutput,
  rememberOutputFolder,
  type RememberedOutput,
} from './rememberedOutput';

function memoryStorage(entries: Record<string, string> = {}): KeyValueStorage & { entries: Map<string, string> } {
  const map = new Map(Object.entries(entries));
  return { entries: map, getItem: (key) => map.get(key) ?? null, setItem: (key, value) => void map.set(key, value) };
}

const saved = '2026-03-01T09:30:00.000Z';
const record = (label: unknown, savedAt: unknown = saved) => JSON.stringify({ label, savedAt });

describe('readRememberedOutput', () => {
  it.each<[string, Record<string, string>, RememberedOutput | undefined]>([
    ['nothing stored', {}, undefined],
    ['a record', { [OUTPUT_FOLDER_STORAGE_KEY]: record('/home/a/Exports') }, { label: '/home/a/Exports', savedAt: saved }],
    ['a record only under the older key', { [LEGACY_OUTPUT_FOLDER_STORAGE_KEY]: record('D:\\Backups') },
      { label: 'D:\\Backups', savedAt: saved }],
    ['records under both keys', { [OUTPUT_FOLDER_STORAGE_KEY]: record('/new'), [LEGACY_OUTPUT_FOLDER_STORAGE_KEY]: record('/old') },
      { label: '/new', savedAt: saved }],
    ['a broken record that hides the older key', { [OUTPUT_FOLDER_STORAGE_KEY]: '{"label":', [LEGACY_OUTPUT_FOLDER_STORAGE_KEY]: record('/old') },
      undefined],
    ['text that is not JSON', { [OUTPUT_FOLDER_STORAGE_KEY]: '/home/a/Exports' }, undefined],
    ['an empty text', { [OUTPUT_FOLDER_STORAGE_KEY]: '' }, undefined],
    ['a blank label', { [OUTPUT_FOLDER_STORAGE_KEY]: record(' \t ') }, undefined],
    ['a label that is not a text', { [OUTPUT_FOLDER_STORAGE_KEY]: record(42) }, undefined],
    ['a record without a label', { [OUTPUT_FOLDER_STORAGE_KEY]: '{"savedAt":"x"}' }, undefined],
    ['JSON null', { [OUTPUT_FOLDER_STORAGE_KEY]: 'null' }, undefined],
    ['a JSON text', { [OUTPUT_FOLDER_STORAGE_KEY]: '"/home/a"' }, undefined],
    ['a JSON list', { [OUTPUT_FOLDER_STORAGE_KEY]: '["/home/a"]' }, undefined],
    ['a time that is not a text', { [OUTPUT_FOLDER_STORAGE_KEY]: record('/a', 17) }, { label: '/a', savedAt: '' }],
    ['a record without a time', { [OUTPUT_FOLDER_STORAGE_KEY]: '{"label":"/a"}' }, { label: '/a', savedAt: '' }],
    ['a label with blanks around it, kept as stored', { [OUTPUT_FOLDER_STORAGE_KEY]: record(' /a ') },
      { label: ' /a ', savedAt: saved }],
  ])('reads %s', (_case, entries, expected) => {
    expect(readRememberedOutput(memoryStorage(entries))).toEqual(expected);
  });
});

describe('rememberOutputFolder', () => {
  it('writes the record under the current key only, and it wins over the older key from then on', () => {
    const storage = memoryStorage({ [LEGACY_OUTPUT_FOLDER_STORAGE_KEY]: record('/old') });
    const remembered = rememberOutputFolder(storage, '/home/a/Out', new Date(Date.UTC(2026, 0, 2, 3, 4, 5, 6)));
    expect(remembered).toEqual({ label: '/home/a/Out', savedAt: '2026-01-02T03:04:05.006Z' });
    expect(storage.entries.get(OUTPUT_FOLDER_STORAGE_KEY)).toBe(
      '{"label":"/home/a/Out","savedAt":"2026-01-02T03:04:05.006Z"}',
    );
    expect(storage.entries.get(LEGACY_OUTPUT_FOLDER_STORAGE_KEY)).toBe(record('/old'));
    expect(readRememberedOutput(storage)).toEqual(remembered);
  });
});
