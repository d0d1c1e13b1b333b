import { describe, expect, it } from 'vitest';
import { rowCells, rowTooltip, sizeCell, type CellRow } from './browserCells';
import { sizeText } from './sizeText';

describe('sizeText', () => {
  it.each([
    [0, '0 B'],
    [1023, '1023 B'],
    [1024, '1 KB'],
    [1536, '2 KB'],
    [1048575, '1024 KB'],
    [1048576, '1.00 MB'],
    [1572864, '1.50 MB'],
    [1474560, '1.41 MB'],
  ])('%i bytes read %s', (bytes, expected) => expect(sizeText(bytes)).toBe(expected));
});

describe('browser cells', () => {
  const cells = { kind: 'KSEQ', offset: '512', status: 'MIDI pending', export: 'MIDI pending' };
  const row = (patch: Partial<CellRow>): CellRow => ({ kind: 'file', cells, ...patch });

  it.each<[string, Partial<CellRow>, number | undefined, string]>([
    ['a folder counts its children', { kind: 'folder', size: 9 }, 4, '4'],
    ['a folder without its children takes its size', { kind: 'folder', size: 3 }, undefined, '3'],
    ['a folder with neither reads 0', { kind: 'folder' }, undefined, '0'],
    ['length before size', { length: 1536, size: 99999 }, undefined, '2 KB'],
    ['size without length', { size: 1048576 }, undefined, '1.00 MB'],
    ['neither', {}, undefined, ''],
  ])('Size: %s', (_, patch, children, expected) => expect(sizeCell(row(patch), children)).toBe(expected));

  it("draws the engine's words as they are, beside the size it formats", () => {
    expect(rowCells(row({ kind: 'container', size: 2048 }))).toEqual({ ...cells, size: '2 KB' });
    expect(rowTooltip({ name: 'SONG.T01', status: 'Found' })).toBe('SONG.T01 — Found');
  });
});
