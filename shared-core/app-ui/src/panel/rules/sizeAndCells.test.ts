import { describe, expect, it } from 'vitest';
import { exportCell, kindCell, offsetCell, rowCells, rowTooltip, sizeCell, statusCell, type CellRow } from './browserCells';
import { sizeText } from './sizeText';

const row = (patch: Partial<CellRow>): CellRow => ({
  kind: 'file',
  typeLabel: 'Type label',
  status: 'Ready',
  exportState: '',
  ...patch,
});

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
  it.each<[string, Partial<CellRow>, string]>([
    ['container', { kind: 'container', marker: 'KSEQ' }, 'Container'],
    ['folder', { kind: 'folder' }, 'Folder'],
    ['sysex even with a marker', { kind: 'sysex', marker: 'F0 43 00' }, 'F0 43'],
    ['a marker before the kind', { kind: 'sequence-payload', marker: 'SY1_SEQ' }, 'SY1_SEQ'],
    ['a marker before an unknown kind', { kind: 'something', marker: 'COM-KSEQ' }, 'COM-KSEQ'],
    ['file', { kind: 'file' }, 'File'],
    ['all data header', { kind: 'all-data-header' }, 'Header'],
    ['sequencer header', { kind: 'sequencer-header' }, 'SEQ header'],
    ['sequence container', { kind: 'sequence-container' }, 'KSEQ'],
    ['embedded midi', { kind: 'embedded-midi' }, 'MIDI'],
    ['voice', { kind: 'voice-data' }, 'VOICE'],
    ['multi', { kind: 'multi-data' }, 'MULTI'],
    ['system', { kind: 'system-data' }, 'SYSTEM'],
    ['raw block', { kind: 'raw-block' }, 'Raw'],
    ['unknown', { kind: 'unknown' }, 'Unknown'],
    ['any other kind falls to the type label', { kind: 'odd' }, 'Type label'],
    ['a prototype name is no kind word', { kind: 'constructor' }, 'Type label'],
  ])('Kind: %s', (_, patch, expected) => expect(kindCell(row(patch))).toBe(expected));

  it.each<[string, Partial<CellRow>, string]>([
    ['its offset', { offset: 512, parentId: 'x' }, '512'],
    ['offset 0 is an offset', { offset: 0 }, '0'],
    ['a top-level node without one', {}, 'file'],
    ['a child without one', { parentId: 'container:1' }, ''],
  ])('Offset: %s', (_, patch, expected) => expect(offsetCell(row(patch))).toBe(expected));

  it.each<[string, Partial<CellRow>, number | undefined, string]>([
    ['a folder counts its children', { kind: 'folder', size: 9 }, 4, '4'],
    ['a folder without its children takes its size', { kind: 'folder', size: 3 }, undefined, '3'],
    ['a folder with neither reads 0', { kind: 'folder' }, undefined, '0'],
    ['length before size', { length: 1536, size: 99999 }, undefined, '2 KB'],
    ['size without length', { size: 1048576 }, undefined, '1.00 MB'],
    ['neither', {}, undefined, ''],
  ])('Size: %s', (_, patch, children, expected) => expect(sizeCell(row(patch), children)).toBe(expected));

  it.each<[string, Partial<CellRow>, string]>([
    ['a folder drops the native and found words', { kind: 'folder', status: 'Native Yamaha Sequence data found' }, 'Sequence'],
    ['a folder keeps Yamaha in other words', { kind: 'folder', status: 'Yamaha SysEx data found' }, 'Yamaha SysEx'],
    ['a folder ignores its export state', { kind: 'folder', status: 'Voice data found', exportState: 'midi-ready' }, 'Voice'],
    ['midi ready', { exportState: 'midi-ready' }, 'MIDI ready'],
    ['midi pending', { exportState: 'midi-pending' }, 'MIDI pending'],
    ['sysex ready', { exportState: 'sysex-ready' }, 'SysEx ready'],
    ['raw ready', { exportState: 'raw-ready' }, 'Raw'],
    ['rescue ready', { exportState: 'rescue-ready' }, 'Opened'],
    ['not convertible', { status: 'Not convertible yet' }, 'Pending'],
    ['19 characters', { status: 'abcdefghijklmnopqrs' }, 'Found'],
    ['18 characters', { status: 'abcdefghijklmnopqr' }, 'abcdefghijklmnopqr'],
  ])('Status: %s', (_, patch, expected) => expect(statusCell(row(patch))).toBe(expected));

  it.each([
    ['midi-ready', 'MIDI'],
    ['sysex-ready', 'SysEx'],
    ['raw-ready', 'Raw'],
    ['midi-pending', 'MIDI pending'],
    ['rescue-ready', 'Rescue / SysEx / MIDI pending'],
    ['none', ''],
    ['', ''],
  ])('Export: %s reads "%s"', (exportState, expected) => expect(exportCell(row({ exportState }))).toBe(expected));

  it('gathers one row and titles it with its name and status', () => {
    const container = row({ kind: 'container', size: 2048, status: 'Native Yamaha Sequence data found', exportState: 'midi-pending' });
    expect(rowCells(container)).toEqual({ kind: 'Container', offset: 'file', size: '2 KB', status: 'MIDI pending', export: 'MIDI pending' });
    expect(rowTooltip({ name: 'SONG.T01', status: 'Found' })).toBe('SONG.T01 — Found');
  });
});
