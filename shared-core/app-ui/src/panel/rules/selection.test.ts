import { describe, expect, it } from 'vitest';
import type { Detection, DetectionConfidence, ResultNode, ScannedFile } from '../../engine/records';
import { scannedFile } from '../../testing/fakeEngine';
import { confidenceText } from './confidenceText';
import { selectedFile } from './selectedFile';
import { selectionView } from './selectionRows';

const detection = (patch: Partial<Detection>): Detection => ({
  type: 'unknown',
  label: 'Unknown',
  confidence: 'unknown',
  notes: [],
  unsupported: false,
  ...patch,
});

const file = (patch: Partial<ScannedFile>): ScannedFile => ({ ...scannedFile('DISK/FILE.BIN'), ...patch });

describe('confidenceText', () => {
  it.each<[string, boolean, string]>([
    ['confirmed', false, 'Confirmed'],
    ['likely', false, 'Likely'],
    ['unknown', false, 'Unknown'],
    ['unsupported', false, 'Unsupported'],
    ['confirmed', true, 'Unsupported'],
    ['high', false, 'high'],
    ['toString', false, 'toString'],
  ])('%s (unsupported %s) reads %s', (confidence, unsupported, expected) =>
    // Words outside the vocabulary, which the engine does not send, read as they are.
    expect(confidenceText({ confidence: confidence as DetectionConfidence, unsupported })).toBe(expected),
  );
});

describe('selectedFile', () => {
  const files = [file({ path: 'A.T01', name: 'A.T01' }), file({ path: 'B.T01', name: 'B.T01' }), file({ path: 'C.T01', name: 'C.T01' })];
  const third = files[2]!;
  const nodes: Record<string, Pick<ResultNode, 'parentId' | 'sourceFile' | 'file'>> = {
    'container:c': { sourceFile: 'C.T01', file: third },
    'group:c:seq': { parentId: 'container:c', sourceFile: 'C.T01' },
    'marker:c:1': { parentId: 'group:c:seq', sourceFile: 'C.T01' },
    'orphan': { parentId: 'missing', sourceFile: 'B.T01' },
  };
  const byId = (id: string) => nodes[id] ?? null;

  it.each([
    ['a marker two levels down belongs to its container file', 'marker:c:1', 'C.T01'],
    ['a top-level node is its own file', 'container:c', 'C.T01'],
    ['a node whose parent is gone falls back to its source path', 'orphan', 'B.T01'],
  ])('%s', (_, id, path) => expect(selectedFile(byId(id), byId, files)?.path).toBe(path));

  it('takes the first file without a selected node, and nothing without files', () => {
    expect(selectedFile(null, byId, files)?.path).toBe('A.T01');
    expect(selectedFile(null, byId, [])).toBeUndefined();
  });
});

describe('selectionView', () => {
  const details = { title: 'KSEQ @ 512', type: 'Marker', status: 'Found', midiExport: 'Pending', sysex: 'No', availableNow: 'Raw', note: 'A note' };
  const scanned = file({ name: 'SONG.T01', path: 'DISK/SONG.T01', extension: 'T01', size: 1536, signature: 'SY1 ALL', hexPreview: '53 59 31', detection: detection({ label: 'All Data', confidence: 'likely' }) });

  it('lists a child node with its optional fields and the hex of its file', () => {
    const view = selectionView({ language: 'en', node: { parentId: 'group:x', sourceFile: 'DISK/SONG.T01', marker: 'KSEQ', offset: 0, length: 40 }, details, file: scanned });
    expect(view).toEqual({
      kind: 'node',
      hex: '53 59 31',
      rows: [
        { label: 'ITEM', value: 'KSEQ @ 512' },
        { label: 'TYPE', value: 'Marker' },
        { label: 'STATUS', value: 'Found' },
        { label: 'MIDI', value: 'Pending' },
        { label: 'SYSEX', value: 'No' },
        { label: 'AVAILABLE', value: 'Raw' },
        { label: 'PARENT', value: 'DISK/SONG.T01' },
        { label: 'MARKER', value: 'KSEQ' },
        { label: 'OFFSET', value: '0' },
        { label: 'LENGTH', value: '40' },
        { label: 'NOTE', value: 'A note' },
      ],
    });
  });

  it('labels a top-level node FILE and leaves out what it lacks, and the hex box without a preview', () => {
    const view = selectionView({ language: 'en', node: { sourceFile: '' }, details, file: { ...scanned, hexPreview: '' } });
    expect(view.kind === 'node' && view.rows.map((row) => row.label)).toEqual(['FILE', 'TYPE', 'STATUS', 'MIDI', 'SYSEX', 'AVAILABLE', 'NOTE']);
    expect('hex' in view).toBe(false);
  });

  it('describes the first file when nothing is selected, in the chosen language', () => {
    const view = selectionView({ language: 'en', file: { ...scanned, extension: '' }, fileNote: 'The engine note' });
    expect(view).toMatchObject({ kind: 'file', hex: '53 59 31' });
    expect(view.kind === 'file' && view.rows.map((row) => `${row.label}=${row.value}`)).toEqual([
      'FILE=SONG.T01',
      'TYPE=All Data',
      'SIZE=2 KB',
      'PATH=DISK/SONG.T01',
      'EXT=None',
      'CONF=Likely',
      'SIG=SY1 ALL',
      'NOTE=The engine note',
    ]);
    const russian = selectionView({ language: 'ru', file: scanned });
    expect(russian.kind === 'file' && russian.rows[4]?.label).toBe('РАСШ.');
  });

  it('is empty without node or file', () => {
    expect(selectionView({ language: 'en' })).toEqual({ kind: 'empty' });
  });
});
