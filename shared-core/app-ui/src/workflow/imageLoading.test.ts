import { afterEach, describe, expect, it } from 'vitest';
import type { ScannedFile } from '../engine/records';
import { scannedFile } from '../testing/fakeEngine';
import { pickedFile } from '../testing/pickedFiles';
import { NOW, workflowHarness } from '../testing/workflowHarness';

let harness: ReturnType<typeof workflowHarness>;
afterEach(() => harness.dispose());

const PACKAGE = `Vexmoor_${NOW.toISOString().slice(0, 19).replace('T', '_').replaceAll(':', '-')}`;

/** An engine that finds one file, SONG.K01, inside any picked image, and reads it out as "inner". */
function harnessWithVolume() {
  harness = workflowHarness();
  const reads: string[] = [];
  const engine = harness.engine as { -readonly [K in keyof typeof harness.engine]: (typeof harness.engine)[K] };
  engine.scanImage = (picked, content, sha256) => ({
    source: { kind: 'image', label: picked.name, fileCount: 2, byteSize: picked.size, note: 'FAT12 volume "SYDISK", 1 file' },
    files: [{ ...scannedFile(picked.name, content.length), sha256 }, scannedFile(`${picked.name}_files/SONG.K01`, 5)],
  });
  engine.imageEntryBytes = (image: Uint8Array, file: ScannedFile) => {
    reads.push(`${new TextDecoder().decode(image)} ${file.path}`);
    return new TextEncoder().encode('inner');
  };
  return reads;
}

describe('a disk image with a readable volume', () => {
  it('lists the image first, then the files of its volume, under the source the engine read', async () => {
    harnessWithVolume();
    await harness.workflow.loadImage(pickedFile('disk.img', 'IMG'));
    const state = harness.state();
    expect(state.files.map((file) => file.path)).toEqual(['disk.img', 'disk.img_files/SONG.K01']);
    expect(state.source).toMatchObject({ kind: 'image', fileCount: 2, note: 'FAT12 volume "SYDISK", 1 file' });
  });

  it('backs up the image itself and each file read out of the image again', async () => {
    const reads = harnessWithVolume();
    await harness.workflow.loadImage(pickedFile('disk.img', 'IMG'));
    await harness.workflow.chooseOutputFolder();
    await harness.workflow.runAction('backupDisk');
    expect(harness.picked.listing()).toMatchObject({
      [`${PACKAGE}/original_files/disk.img`]: 'IMG',
      [`${PACKAGE}/original_files/disk.img_files/SONG.K01`]: 'inner',
    });
    expect(reads).toEqual(['IMG disk.img_files/SONG.K01']);
  });

  it('reads nothing of an image whose name the scan ignores', async () => {
    harnessWithVolume();
    await harness.workflow.loadImage(pickedFile('._disk.img', 'IMG'));
    expect(harness.state().files).toEqual([]);
  });
});
