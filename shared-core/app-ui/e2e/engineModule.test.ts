// The page's typed engine (wasmEngine) over the real WebAssembly module under Node: every call the page
// makes, on a disk folder with every kind of file. The engine's records have their types written from its
// own field lists; the records the page shapes itself are checked against the page's types here, so a
// field the engine adds or renames shows up here rather than as an undefined in the panel.
import { createHash } from 'node:crypto';
import { mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Engine } from '../src/engine/engine';
import type { EngineLayer } from '../src/engine/engineLayer';
import type {
  PickedFile,
  ResultNode,
  RowCells,
  ScannedFile,
  SourceFacts,
} from '../src/engine/records';
import { wasmEngine } from '../src/engine/wasmEngine';
import { drivePackageRun } from '../src/package/packageDriver';
import { comparePaths } from '../src/source/comparePaths';
import { filesBelow } from './commandLine';
import { DISK_FILES, makeDisk } from './fixtureDisk';
import { originalCopies } from './manifest';

const WASM = process.env.VEXMOOR_WASM ?? fileURLToPath(new URL('../../../build-wasm/wasm', import.meta.url));

// Every field of the records the page types itself, so the compiler holds these lists to the types.
type Fields<T> = { readonly [K in keyof Required<T>]: true };
// The cells the engine words for each row: all four, and nothing else.
const CELL_FIELDS: Fields<RowCells> = { kind: true, offset: true, status: true, export: true };
const FACTS_FIELDS: Fields<SourceFacts> = {
  diskSummary: true, sysexSummary: true, canExportMidi: true, midiDecoderPending: true, canRunSysexExport: true,
  sequenceLike: true, kxxFiles: true, t01Containers: true, unsupported: true, voiceBankFiles: true,
  lcdStatusAfterLoad: true,
};

function unknownFields(record: object, known: object): string[] {
  return Object.keys(record).filter((field) => !Object.hasOwn(known, field) || (known as Record<string, unknown>)[field] !== true);
}

let scratch: string;
let disk: string;
let engine: Engine;
let picked: PickedFile[];
let files: ScannedFile[];
let contents: Uint8Array[];

beforeAll(async () => {
  scratch = mkdtempSync(join(tmpdir(), 'vexmoor-engine-'));
  disk = makeDisk(scratch);
  const layerModule = (await import(pathToFileURL(join(WASM, 'engine.mjs')).href)) as {
    loadEngine(options: { wasmBinary: Uint8Array }): Promise<EngineLayer>;
  };
  engine = wasmEngine(await layerModule.loadEngine({ wasmBinary: readFileSync(join(WASM, 'vexmoor-engine.wasm')) }));

  const below = [...filesBelow(disk).keys()].sort();
  picked = below.map((path) => {
    const stat = statSync(join(disk, path));
    return { name: basename(path), size: stat.size, lastModified: Math.floor(stat.mtimeMs), relativePath: `MYDISK/${path}` };
  });
  const chosen = engine.filesToScan(picked, true);
  const read = chosen.map((index) => {
    const file = picked[index]!;
    const bytes = new Uint8Array(readFileSync(join(scratch, file.relativePath)));
    return { scanned: engine.scanFile(file, bytes, createHash('sha256').update(bytes).digest('hex')), bytes };
  });
  read.sort((a, b) => comparePaths(a.scanned.path, b.scanned.path));
  files = read.map((entry) => entry.scanned);
  contents = read.map((entry) => entry.bytes);
});
afterAll(() => rmSync(scratch, { recursive: true, force: true }));

describe('intake through the typed engine', () => {
  it('reads the files a scan takes, leaving out what the folder picker brings along', () => {
    expect(files.map((file) => file.path).sort()).toEqual(DISK_FILES.map((path) => `MYDISK/${path}`).sort());
    const source = engine.describeFolderSource(picked);
    expect(source).toMatchObject({ kind: 'folder', label: 'MYDISK' });
  });

  it('answers the songs of song files and facts with only the fields the page knows', () => {
    const song = files.find((file) => file.name === 'TUNE.M03')?.song;
    expect(song).toMatchObject({ container: 'one-song', name: 'TUNE', tracks: 2, notes: 3 });
    const loaded = engine.loadSource(engine.describeFolderSource(picked), files);
    try {
      expect(unknownFields(loaded.facts(), FACTS_FIELDS)).toEqual([]);
    } finally {
      loaded.dispose();
    }
  });

  it('gives the mock disk with its bytes', () => {
    const mock = engine.mockDiskFiles(Date.UTC(2026, 4, 17));
    expect(mock.length).toBeGreaterThan(0);
    const bytes = engine.mockEntryBytes(mock[0]!);
    expect(new TextDecoder().decode(bytes)).toContain(`Synthetic mock content for ${mock[0]!.name}\n`);
    expect(engine.describeMockSource().kind).toBe('mock');
  });

  it('throws the engine reason for a record it cannot read', () => {
    expect(() => engine.describeFolderSource([{ name: 5 } as unknown as PickedFile])).toThrow(Error);
    const unread = engine.loadSource(null, [{ path: 'X' } as unknown as ScannedFile]);
    try {
      expect(() => unread.facts()).toThrow(/\S/);
    } finally {
      unread.dispose();
    }
  });
});

describe('the result tree through the typed engine', () => {
  it('walks every node, row, detail and summary', () => {
    const results = engine.loadSource(engine.describeFolderSource(picked), files);
    try {
      expect(results.error).toBe('');
      const all: ResultNode[] = [];
      const walk = (nodes: readonly ResultNode[]): void => {
        for (const node of nodes) {
          all.push(node);
          walk(node.children ?? []);
        }
      };
      walk(results.roots());
      expect(all.length).toBeGreaterThan(files.length);
      for (const node of all) {
        expect(results.nodeDetails(node.id)?.title, node.id).toBeTypeOf('string');
        expect(results.node(node.id)?.id).toBe(node.id);
      }
      const song = all.find((node) => node.kind === 'song');
      expect(song?.song).toMatchObject({ name: 'TUNE', tracks: 2 });

      const expanded = all.filter((node) => (node.children?.length ?? 0) > 0).map((node) => node.id);
      const rows = results.tableRows('all', expanded);
      expect(rows.map((row) => row.id)).toEqual(all.map((node) => node.id));
      // A row is what the table draws of its node: no subtree or records, whether it has children, cells and tooltips.
      for (const [index, row] of rows.entries()) {
        expect(row, row.id).not.toHaveProperty('children');
        expect(row, row.id).not.toHaveProperty('file');
        expect(row.hasChildren, row.id).toBe((all[index]!.children?.length ?? 0) > 0);
        expect(Object.keys(row.cells).sort(), row.id).toEqual(Object.keys(CELL_FIELDS).sort());
        expect(row.summary, row.id).toMatchObject({ name: all[index]!.name, kind: all[index]!.typeLabel, status: all[index]!.status });
      }
      // An expand asks only for the rows below the node: they are the deeper rows that follow it in the whole list.
      for (const id of expanded) {
        const at = rows.findIndex((row) => row.id === id);
        const end = rows.findIndex((row, index) => index > at && row.depth <= rows[at]!.depth);
        expect(results.tableRowsBelow('all', id, expanded), id).toEqual(rows.slice(at + 1, end < 0 ? undefined : end));
        expect(results.tableRowsBelow('all', id, expanded.filter((other) => other !== id)), id).toEqual([]);
      }
      for (const category of results.categories()) {
        expect(Array.isArray(results.tableRows(category.key, []))).toBe(true);
      }
      expect(results.initialSelection()).toBe(results.roots()[0]?.id);
      expect(results.node('no-such-node')).toBeNull();
    } finally {
      results.dispose();
    }
  });

  it('reports records that do not read as the tree error, with no nodes', () => {
    const results = engine.loadSource(null, [{ name: 1 } as unknown as ScannedFile]);
    try {
      expect(results.error).not.toBe('');
      expect(results.roots()).toEqual([]);
      expect(results.initialSelection()).toBeNull();
    } finally {
      results.dispose();
    }
  });
});

describe('messages and reports through the typed engine', () => {
  it('answers keyed or fixed messages for a load, its scan and an action', () => {
    const loaded = engine.loadSource(engine.describeFolderSource(picked), files);
    const messages = [
      ...loaded.loadMessages(),
      ...loaded.classificationMessages(),
      ...loaded.scanSummaryMessages(),
      ...engine.actionStartMessages('midi', 'file'),
    ];
    loaded.dispose();
    expect(messages.length).toBeGreaterThan(files.length);
    for (const message of messages) expect('key' in message || 'text' in message).toBe(true);
    expect(messages).toContainEqual(expect.objectContaining({ key: 'log.scanCompleteSummary' }));
  });

  it('renders and stamps messages in the window language', () => {
    const time = new Date(2026, 4, 17, 9, 5, 7);
    expect(engine.renderMessage('ru', { key: 'log.filesDiscovered', values: { count: '7' } })).toBe('Найдено файлов: 7');
    expect(engine.logLine(time, 'Scan started.')).toBe('[09:05:07] Scan started.');
    const opening = engine.openingLines('ru', time);
    expect(opening).toHaveLength(2);
    for (const line of opening) expect(line).toMatch(/^\[09:05:07\] \S/);
    expect(opening).not.toEqual(engine.openingLines('en', time));
  });

  it('words raw image statuses, names package folders per attempt and dates the mock disk', () => {
    expect(engine.rawImageStatusText('created')).toBe('Created successfully');
    expect(engine.packageFolderCandidate('Vexmoor_X', 1)).toBe('Vexmoor_X');
    expect(engine.packageFolderCandidate('Vexmoor_X', 3)).toBe('Vexmoor_X_3');
    expect(engine.mockDiskFirstFileDate()).toEqual({ year: 2026, month: 5, day: 17, hour: 0, minute: 30 });
  });

  it('builds the report text of a report record', () => {
    const loaded = engine.loadSource(engine.describeFolderSource(picked), files);
    const record = loaded.reportRecord({ generatedAt: '2026-05-17T00:30:00.000Z' });
    loaded.dispose();
    expect(record.files).toHaveLength(files.length);
    expect(engine.reportText(record)).toContain('MYDISK');
    expect(engine.packageFolderName(Date.UTC(2026, 4, 17, 0, 30))).toBe('Vexmoor_2026-05-17_00-30-00');
  });
});

describe('package runs through the typed engine and the page driver', () => {
  for (const action of ['backup', 'midi', 'voice-sysex'] as const) {
    it(`${action}: every step performed, a result the page knows, its report and backup record`, async () => {
      const written = new Map<string, Uint8Array>();
      const progress: string[] = [];
      const now = Date.UTC(2026, 4, 17, 0, 30);
      // The run keeps its own copy of the load's records: the handle may go first.
      const loaded = engine.loadSource(engine.describeFolderSource(picked), files);
      const run = loaded.packageRun({
        action,
        ...(action === 'backup' ? { mode: 'file' as const } : {}),
        backupFolderName: engine.packageFolderName(now),
        sessionLog: ['[00:30:00] start'],
        now,
      });
      loaded.dispose();
      let report: unknown = null;
      const outcome = await drivePackageRun(
        {
          ...run,
          dispose() {
            report = run.report();
            run.dispose();
          },
        },
        {
          writer: {
            writeText: async (path, text) => void written.set(path, new TextEncoder().encode(text)),
            writeBytes: async (path, bytes) => void written.set(path, new Uint8Array(bytes)),
          },
          readEntry: async (index) => contents[index]!,
          readImage: () => Promise.reject(new Error('no image')),
          onProgress: (state) => progress.push(state.phase),
        },
      );
      if (!outcome.ok) throw new Error(outcome.failure);
      expect(written.has('manifest.json')).toBe(true);
      expect(progress.length).toBeGreaterThan(0);
      expect(report).toMatchObject({ backup: expect.any(Object) });
      const record = engine.backupRecord(outcome.result);
      expect(record.backupFolderName).toBe('Vexmoor_2026-05-17_00-30-00');
      if (action === 'backup') {
        const copies = originalCopies(new Map([...written].map(([path, bytes]) => [path, Buffer.from(bytes)])));
        files.forEach((file, index) => {
          const copy = copies.find((entry) => entry.path === file.path)?.copy ?? '';
          expect(written.get(copy), `${file.path} at ${copy}`).toEqual(contents[index]);
        });
      }
      if (action === 'midi') {
        expect(outcome.result.songDecode).toMatchObject({ exported: 1, failed: 0 });
        expect(written.has(outcome.result.songDecode!.files[0]!.midi!)).toBe(true);
        expect(record.songDecode?.exported).toBe(1);
      }
      if (action === 'voice-sysex') expect(outcome.result.sysexExported).toBeGreaterThan(0);
    });
  }
});
