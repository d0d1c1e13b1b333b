import { describe, expect, it } from 'vitest';
import { scannedFile } from '../testing/fakeEngine';
import { memoryStorage } from '../testing/workflowHarness';
import { snapshotOf } from './publishing';
import { defaultSnapshot, SNAPSHOT_STORAGE_KEY, writeDockEvent, writeSnapshot, type BrowserSnapshot } from './snapshot';
import { createSnapshotReader } from './snapshotReader';

const defaults = defaultSnapshot('ru');
const source = { kind: 'folder', label: 'DISK', fileCount: 1, note: 'folder' } as const;
const readOnce = (stored: string | null, over: BrowserSnapshot) => createSnapshotReader()(stored, over);

describe('reading the snapshot', () => {
  it.each<[string, string | null]>([
    ['a missing key', null],
    ['text that does not parse', '{"source": '],
    ['JSON that is not a record', '[1, 2]'],
    ['JSON null', 'null'],
    ['a bare number', '42'],
  ])('gives the defaults for %s', (_case, stored) => {
    expect(readOnce(stored, defaults)).toEqual(defaults);
  });

  it('lays a partial record over the defaults', () => {
    const stored = JSON.stringify({ source, selectedId: 'file:a', savedAt: '2026-05-17T12:03:27.123Z' });
    expect(readOnce(stored, defaults)).toEqual({
      ...defaults,
      source,
      selectedId: 'file:a',
      savedAt: '2026-05-17T12:03:27.123Z',
    });
  });

  it.each<[string, Record<string, unknown>]>([
    ['files that are not a list of records', { files: 'A.T01' }],
    ['a file that is not a record', { files: [scannedFile('A.T01'), 'B.K01'] }],
    ['expanded ids that are not texts', { expandedIds: ['file:a', 3] }],
    ['a language the page does not speak', { language: 'de' }],
    ['a source without a label', { source: { kind: 'folder' } }],
    ['a package name that is a number', { currentPackageName: 7 }],
    ['a time that is not a text', { savedAt: 1_779_019_407_123 }],
  ])('keeps the default for %s', (_case, record) => {
    expect(readOnce(JSON.stringify({ ...record, selectedId: 'file:a' }), defaults)).toEqual({
      ...defaults,
      selectedId: 'file:a',
    });
  });

  it('reads back what the main window wrote, field for field', () => {
    const storage = memoryStorage();
    const files = [scannedFile('DISK/A.T01', 8, 'all-data')];
    const written = snapshotOf(
      {
        source,
        files,
        selectedId: undefined,
        expandedIds: new Set(['container:a', 'group:a:songs']),
        language: 'en',
        currentPackageName: 'Vexmoor_1',
        currentPackagePath: 'C:/Out/Vexmoor_1',
      },
      new Date(Date.UTC(2026, 4, 17, 12, 3, 27, 5)),
    );
    writeSnapshot(storage, written);
    const stored = JSON.parse(storage.values.get(SNAPSHOT_STORAGE_KEY) ?? '{}') as Record<string, unknown>;
    expect(Object.keys(stored)).toEqual([
      'source',
      'files',
      'selectedId',
      'expandedIds',
      'language',
      'currentPackageName',
      'currentPackagePath',
      'savedAt',
    ]);
    expect(storage.values.get(SNAPSHOT_STORAGE_KEY)).toBe(JSON.stringify(written));
    expect(stored.selectedId).toBeNull();
    expect(stored.savedAt).toBe('2026-05-17T12:03:27.005Z');
    expect(readOnce(storage.values.get(SNAPSHOT_STORAGE_KEY) ?? null, defaults)).toEqual(written);
  });
});

describe('writing to a full storage', () => {
  const full = {
    getItem: () => null,
    setItem: () => {
      throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
    },
  };

  it('drops the snapshot and the dock event without a failure', () => {
    expect(() => writeSnapshot(full, defaults)).not.toThrow();
    expect(() => writeDockEvent(full, new Date())).not.toThrow();
  });
});
