import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { offThreadOn } from '../engine/offThreadOn';
import { pickedFile } from '../testing/pickedFiles';
import { workflowHarness } from '../testing/workflowHarness';

// The loads' slices of time, as a test wants them: by default each slice is over after one step, so that a
// newer load can begin between any two steps; `yields` counts the yields either way.
const slicing = vi.hoisted(() => ({ everyStep: true, yields: 0 }));
vi.mock('./slices', async (importOriginal) => {
  const real = await importOriginal<typeof import('./slices')>();
  return {
    ...real,
    timeSlices(wanted: () => boolean) {
      let time = 0;
      const counted = () => (slicing.yields++, wanted());
      return slicing.everyStep ? real.timeSlices(counted, () => (time += real.SLICE_MS)) : real.timeSlices(counted);
    },
  };
});

let harness: ReturnType<typeof workflowHarness>;
beforeEach(() => Object.assign(slicing, { everyStep: true, yields: 0 }));
afterEach(() => harness.dispose());

describe('loading a folder', () => {
  it('shows the sorted files, selects the first root and logs the engine lines', async () => {
    harness = workflowHarness();
    await harness.workflow.loadFolder([pickedFile('DISK/b.T01', 'b'), pickedFile('DISK/A.T01', 'a'), pickedFile('DISK/._x', '')]);
    const state = harness.state();
    expect(state.files.map((file) => file.path)).toEqual(['DISK/A.T01', 'DISK/b.T01']);
    // Every picked file counts in the source, the ignored one too.
    expect(state.source).toMatchObject({ kind: 'folder', label: 'DISK', fileCount: 3, byteSize: 2 });
    expect(state.selectedId).toBe('file:A.T01-1-0');
    expect(state.lcdStatus).toBe('sourceSelected');
    expect(state.progress).toEqual({ phase: 'scan', completed: 0, total: 0, message: 'Loading source folder.' });
    expect(harness.log().slice(2)).toEqual(['Source selected: folder DISK', 'Files discovered: 2']);
    expect(harness.lcd()).toEqual({ message: 'SOURCE READY', detail: 'DISK', busy: false });
  });

  it('hands the load to the engine once: the scan, the report and a backup ask its handle', async () => {
    harness = workflowHarness();
    const handedIn = vi.spyOn(harness.engine, 'beginLoad');
    const wholeLoads = vi.spyOn(harness.engine, 'loadSource');
    await harness.workflow.loadFolder([pickedFile('DISK/A.T01', 'a'), pickedFile('DISK/B.T01', 'b')]);
    await harness.workflow.chooseOutputFolder();
    await harness.workflow.runAction('scanDisk');
    await harness.workflow.generateReport();
    await harness.workflow.runAction('backupDisk');
    expect(handedIn).toHaveBeenCalledTimes(1);
    expect(wholeLoads).not.toHaveBeenCalled();
    // The package request names no records: the run's source and files are the handle's.
    expect(harness.engine.requests[0]?.files.map((file) => file.path)).toEqual(['DISK/A.T01', 'DISK/B.T01']);
  });

  it('lets the handle go when a newer load replaces it, and when the window closes', async () => {
    harness = workflowHarness();
    await harness.workflow.loadFolder([pickedFile('DISK/A.T01', 'a')]);
    await harness.workflow.loadFolder([pickedFile('DISK/B.T01', 'b')]);
    expect(harness.engine.disposedResults).toBe(1);
    harness.dispose();
    expect(harness.engine.disposedResults).toBe(2);
  });

  it('puts a load’s log lines into the window in one change', async () => {
    harness = workflowHarness();
    const lengths: number[] = [];
    harness.workflow.subscribe(() => lengths.push(harness.state().logLines.length));
    const files = Array.from({ length: 40 }, (_, index) => pickedFile(`DISK/F${index}.T01`, 'x'));
    await harness.workflow.loadFolder(files);
    const growth = lengths.filter((length, index) => length !== (lengths[index - 1] ?? 2));
    // The opening two lines, then the load's lines (the source and the file count) together.
    expect(growth).toEqual([4]);
  });

  it('takes a small folder in without yielding once its records are read', async () => {
    harness = workflowHarness();
    const files = Array.from({ length: 64 }, (_, index) => pickedFile(`DISK/F${index}.T01`, 'x'));
    slicing.everyStep = false;
    await harness.workflow.loadFolder(files);
    expect(harness.state().files).toHaveLength(64);
    expect(slicing.yields).toBe(0);
    expect(harness.lcd()).toMatchObject({ message: 'SOURCE READY', busy: false });
  });

  it('shows READING SOURCE with the folder name while it reads', async () => {
    harness = workflowHarness();
    const loading = harness.workflow.loadFolder([pickedFile('MY_DISK/A.T01', 'a', 5)]);
    expect(harness.lcd()).toEqual({ message: 'READING SOURCE |', detail: 'MY_DISK', busy: true });
    expect(harness.state().lcdStatus).toBe('scanningFiles');
    await loading;
  });

  it('changes nothing when the picker was cancelled', async () => {
    harness = workflowHarness();
    const before = harness.state();
    await harness.workflow.loadFolder([]);
    expect(harness.state()).toBe(before);
    expect(harness.activity.getSnapshot().state.operation).toBe('idle');
  });

  it('keeps only the newer load when two overlap', async () => {
    harness = workflowHarness();
    const first = harness.workflow.loadFolder([pickedFile('OLD/slow.T01', 'x', 30)]);
    const second = harness.workflow.loadFolder([pickedFile('NEW/fast.T01', 'y')]);
    await second;
    await first;
    expect(harness.state().files.map((file) => file.path)).toEqual(['NEW/fast.T01']);
    expect(harness.log().filter((line) => line.startsWith('Source selected'))).toEqual(['Source selected: folder NEW']);
    expect(harness.activity.getSnapshot().state.token).toBe(2);
  });

  it('abandons the replaced load in the engine worker, folder or image, and shows only the newer', async () => {
    const signals: AbortSignal[] = [];
    harness = workflowHarness({
      offThread: (engine) => {
        const calls = offThreadOn(engine);
        return {
          scanFolder: (args, signal) => (signal && signals.push(signal), calls.scanFolder(args, signal)),
          scanImage: (args, signal) => (signal && signals.push(signal), calls.scanImage(args, signal)),
        };
      },
    });
    // Each load is replaced once its reading has reached the worker.
    const reading = (count: number) => vi.waitFor(() => expect(signals).toHaveLength(count), { interval: 1 });
    const first = harness.workflow.loadFolder([pickedFile('OLD/slow.T01', 'x', 200)]);
    await reading(1);
    const second = harness.workflow.loadImage(pickedFile('new.img', 'IMG', 200));
    await reading(2);
    const third = harness.workflow.loadFolder([pickedFile('NEW/fast.T01', 'y')]);
    await Promise.all([first, second, third]);
    expect(signals.map((signal) => signal.aborted)).toEqual([true, true, false]);
    expect(harness.state().files.map((file) => file.path)).toEqual(['NEW/fast.T01']);
    expect(harness.activity.getSnapshot().state.busy).toBe(false);
  });

  it('reads no file’s size or date on the page: the worker gets the files with their paths', async () => {
    let sizeReads = 0;
    const counted = (file: File) => {
      const size = file.size;
      Object.defineProperty(file, 'size', { get: () => (sizeReads++, size) });
      Object.defineProperty(file, 'lastModified', { get: () => (sizeReads++, 0) });
      return file;
    };
    const asked: { reads: number; paths: readonly string[] }[] = [];
    harness = workflowHarness({
      offThread: (engine) => {
        const calls = offThreadOn(engine);
        return {
          scanFolder: (args, signal) => (asked.push({ reads: sizeReads, paths: args.paths }), calls.scanFolder(args, signal)),
          scanImage: (args, signal) => calls.scanImage(args, signal),
        };
      },
    });
    const loading = harness.workflow.loadFolder([counted(pickedFile('DISK/A.T01', 'a')), counted(pickedFile('DISK/S/B.T01', 'b'))]);
    expect(harness.lcd()).toEqual({ message: 'READING SOURCE |', detail: 'DISK', busy: true });
    await loading;
    expect(asked).toEqual([{ reads: 0, paths: ['DISK/A.T01', 'DISK/S/B.T01'] }]);
    expect(harness.state().source).toMatchObject({ label: 'DISK', fileCount: 2, byteSize: 2 });
  });

  // The newer load begins during `step` of the first load's hand-over (as if from a task before the next
  // slice): the first load hears of it at its next yield.
  function replacedAfter(step: 'add' | 'finish') {
    harness = workflowHarness();
    const beginLoad = harness.engine.beginLoad.bind(harness.engine);
    const dropped: string[] = [];
    let replaced = false;
    Object.assign(harness.engine, {
      beginLoad: (...load: Parameters<typeof beginLoad>) => {
        const loading = beginLoad(...load);
        const replace = () => {
          if (!replaced) harness.workflow.loadMock();
          replaced = true;
        };
        return {
          add: (texts: readonly string[]) => (loading.add(texts), step === 'add' && replace()),
          finish: () => {
            const view = loading.finish();
            if (step === 'finish') replace();
            return view;
          },
          dispose: () => (dropped.push(load[0]?.kind ?? ''), loading.dispose()),
        };
      },
    });
    return dropped;
  }

  it.each([
    ['while its records are handed over', 'add', ['folder'], 0],
    ['while its tree and facts are being made', 'finish', [], 1],
  ] as const)('drops a load that a newer one replaces %s', async (_when, step, droppedHandOvers, disposedLoads) => {
    const dropped = replacedAfter(step);
    await harness.workflow.loadFolder([pickedFile('OLD/A.T01', 'a')]);
    expect(harness.state().source?.kind).toBe('mock');
    expect(harness.state().files.some((file) => file.path.startsWith('OLD/'))).toBe(false);
    expect(harness.log().some((line) => line.startsWith('Source selected: folder'))).toBe(false);
    expect(dropped).toEqual(droppedHandOvers);
    expect(harness.engine.disposedResults).toBe(disposedLoads);
    expect(harness.activity.getSnapshot().state.busy).toBe(false);
  });

  it('ends a load whose read fails with the message in the log and on the LCD, never busy', async () => {
    harness = workflowHarness();
    const broken = pickedFile('DISK/gone.T01', 'x');
    broken.arrayBuffer = () => Promise.reject(new Error('The file could not be read.'));
    await harness.workflow.loadFolder([pickedFile('DISK/A.T01', 'a'), broken]);
    expect(harness.state().files).toEqual([]);
    expect(harness.log().at(-1)).toBe('The file could not be read.');
    expect(harness.lcd()).toEqual({ message: 'ERROR', detail: 'The file could not be read.', busy: false });
    expect(harness.state().lcdStatus).toBe('insertDisk');
  });

  it('clears the previous source, its package and its tree', async () => {
    harness = workflowHarness();
    harness.workflow.loadMock();
    harness.workflow.toggleExpanded('x');
    harness.workflow.setCategory('containers');
    await harness.workflow.loadFolder([pickedFile('DISK/A.T01', 'a')]);
    const state = harness.state();
    expect(state.source?.kind).toBe('folder');
    expect([state.categoryFilter, [...state.expandedIds], state.imageFile]).toEqual(['all', [], undefined]);
    expect(harness.engine.disposedResults).toBe(1);
  });
});

describe('loading an image and the mock disk', () => {
  it('reads the one image file and keeps it for refresh', async () => {
    harness = workflowHarness();
    const image = pickedFile('disk.img', 'IMG');
    await harness.workflow.loadImage(image);
    expect(harness.state().imageFile).toBe(image);
    expect(harness.state().files.map((file) => file.path)).toEqual(['disk.img']);
    expect(harness.log().slice(2)).toEqual(['Source selected: image disk.img', 'Files discovered: 1']);
  });

  it('loads the mock disk at once with its synthetic bytes and the meter message', () => {
    harness = workflowHarness();
    harness.workflow.loadMock();
    const state = harness.state();
    expect(state.files).toHaveLength(2);
    expect(state.progress).toEqual({
      phase: 'idle',
      completed: 0,
      total: 48,
      message: 'Mock disk ready. Click SCAN DISK to test the meter.',
    });
    const [entry] = state.sourceEntries;
    expect(entry && 'bytes' in entry && new TextDecoder().decode(entry.bytes)).toBe(
      'Synthetic mock content for PERFORM1.X01\n',
    );
    expect(harness.lcd().message).toBe('SOURCE READY');
  });

  it('marks Kxx and T01 sources as experimental', () => {
    harness = workflowHarness({ facts: { lcdStatusAfterLoad: 'kseqExperimental' } });
    harness.workflow.loadMock();
    expect(harness.state().lcdStatus).toBe('kseqExperimental');
  });
});

describe('REFRESH SOURCE', () => {
  it('without a source logs why and asks for one', async () => {
    harness = workflowHarness();
    await harness.workflow.runAction('readDisk');
    expect(harness.log().at(-1)).toBe('Please select source first.');
    expect(harness.state().lcdStatus).toBe('insertDisk');
    expect(harness.lcd().message).toBe('SELECT SOURCE FIRST');
  });

  it('reads a folder again from the kept files, as a refresh', async () => {
    harness = workflowHarness();
    await harness.workflow.loadFolder([pickedFile('DISK/A.T01', 'a')]);
    const refreshing = harness.workflow.runAction('readDisk');
    expect(harness.lcd().message).toBe('REFRESHING SOURCE |');
    expect(harness.state().progress.message).toBe('Refreshing source folder.');
    await refreshing;
    expect(harness.state().files.map((file) => file.path)).toEqual(['DISK/A.T01']);
    expect(harness.state().sourceGeneration).toBe(2);
  });

  it('reads an image again from the kept file', async () => {
    harness = workflowHarness();
    await harness.workflow.loadImage(pickedFile('disk.img', 'IMG'));
    await harness.workflow.runAction('readDisk');
    expect(harness.state().progress.message).toBe('Refreshing disk image.');
    expect(harness.state().files).toHaveLength(1);
  });

  it('rebuilds the mock disk and keeps the output folder', async () => {
    harness = workflowHarness();
    await harness.workflow.chooseOutputFolder();
    harness.workflow.loadMock();
    await harness.workflow.runAction('readDisk');
    expect(harness.state().outputFolder).toBe('Picked');
    expect(harness.lcd().message).toBe('SOURCE READY');
    expect(harness.state().sourceGeneration).toBe(2);
  });
});
