import { describe, expect, it } from 'vitest';
import { scannedFile } from '../testing/fakeEngine';
import { snapshotOf } from './publishing';
import { defaultSnapshot, snapshotFromRecord, snapshotText } from './snapshot';
import { createSnapshotReader } from './snapshotReader';

const defaults = defaultSnapshot('en');
const source = { kind: 'folder', label: 'DISK', fileCount: 2, note: 'folder' } as const;
// A name holding the text the reader cuts at, as it appears inside a JSON string.
const files = [scannedFile('DISK/A.T01', 8, 'all-data'), scannedFile('DISK/,"selectedId":"B".K01')];
const otherFiles = [scannedFile('DISK2/C.M01')];

function wholeParse(stored: string | null) {
  if (stored === null) return defaults;
  try {
    return snapshotFromRecord(JSON.parse(stored), defaults);
  } catch {
    return defaults;
  }
}

function written(selectedId: string | undefined, expanded: string[], published = files) {
  const snapshot = snapshotOf(
    {
      source,
      files: published,
      selectedId,
      expandedIds: new Set(expanded),
      language: 'ru',
      currentPackageName: undefined,
      currentPackagePath: undefined,
    },
    new Date(Date.UTC(2026, 4, 17, 12, 3, 27, 5)),
  );
  return snapshotText(snapshot, JSON.stringify(published));
}

const first = written('file:A.T01-8-0', ['container:a']);
const loadPart = first.slice(0, first.indexOf(',"selectedId":"file:'));

describe('reading snapshot after snapshot', () => {
  const reader = createSnapshotReader();
  // Each text is read in turn by one reader, so the later ones meet a kept load part; every answer must be
  // what a parse of the whole text gives.
  it.each<[string, string | null]>([
    ['the first publication', first],
    ['a new selection of the same load', written(undefined, ['container:a', 'group:a:songs'])],
    ['a new load', written('file:C.M01-1-0', [], otherFiles)],
    ['the first load again', written('file:A.T01-8-0', [])],
    ['the same load part followed by other files', `${loadPart},"selectedId":null,"files":[]}`],
    ['the same load part with members missing after it', `${loadPart},"selectedId":"x"}`],
    ['the same load part with a cut but no record after it', `${loadPart},"selectedId":"x"}]`],
    ['the same load part with trailing text', `${loadPart},"selectedId":"x"} x`],
    ['no member before the cut', '{,"selectedId":"x"}'],
    ['no selection member', JSON.stringify({ source, files })],
    ['the selection first', JSON.stringify({ selectedId: 'file:a', source, files })],
    ['a selection member inside a file', JSON.stringify({ source, files: [{ ...files[0], selectedId: 'x' }] })],
    ['a selection member inside a nested record', '{"files":[],"language":"en","o":{"selectedId":"x"}}'],
    ['the language before the files', '{"language":"en","files":[] ,"selectedId":"x"}'],
    ['records in a list', '[{"files":[]},{"a":1,"selectedId":"x"}]'],
    ['a missing key', null],
    ['text that does not parse', '{"source":{"label":"X","kind"'],
  ])('reads %s as a whole parse does', (_case, stored) => {
    expect(reader(stored, defaults)).toEqual(wholeParse(stored));
  });
});

describe('the load part kept between readings', () => {
  it('answers the same source and files while their text is unchanged, and new ones after a load', () => {
    const read = createSnapshotReader();
    const a = read(first, defaults);
    const b = read(written('file:B', ['group:a:songs']), defaults);
    expect(b.files).toBe(a.files);
    expect(b.source).toBe(a.source);
    expect(b.selectedId).toBe('file:B');
    expect(b.expandedIds).toEqual(['group:a:songs']);
    const c = read(written('file:B', [], otherFiles), defaults);
    expect(c.files).not.toBe(a.files);
    expect(c.files).toEqual(otherFiles);
  });
});
