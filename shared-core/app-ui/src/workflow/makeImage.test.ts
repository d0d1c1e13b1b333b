import { afterEach, describe, expect, it } from 'vitest';
import { fakeHost } from '../testing/fakeHost';
import { scannedFile } from '../testing/fakeEngine';
import { workflowHarness } from '../testing/workflowHarness';

let harness: ReturnType<typeof workflowHarness>;
afterEach(() => harness.dispose());

const PERFORM = scannedFile('MOCK_DISK/PERFORM1.X01', 34816);
const NOTES = scannedFile('MOCK_DISK/NOTES.TXT', 2048);
const mockBytes = (name: string) => new TextEncoder().encode(`Synthetic mock content for ${name}\n`);

describe('making a floppy image', () => {
  it('in a browser downloads the image of the files an instrument loads and logs where each went', async () => {
    harness = workflowHarness({ mockFiles: [{ ...PERFORM, modified: '2024-05-17T13:45:31.000Z' }, NOTES] });
    harness.workflow.loadMock();
    await harness.workflow.makeImage('720k', 'source');
    expect(harness.engine.imageRequests).toEqual([
      {
        format: '720k',
        label: '',
        files: [
          {
            path: 'MOCK_DISK/PERFORM1.X01',
            name: 'PERFORM1.X01',
            size: 34816,
            modified: '2024-05-17T13:45:31.000Z',
          },
        ],
      },
    ]);
    expect(harness.downloads).toEqual([['VEXMOOR.img', mockBytes('PERFORM1.X01')]]);
    expect(harness.log().slice(-3)).toEqual([
      'Making a 720K IMG floppy image of 1 file(s).',
      'On the image: MOCK_DISK/PERFORM1.X01 as PERFORM1.X01',
      'Floppy image saved: VEXMOOR.img',
    ]);
    expect(harness.state().lcdStatus).toBe('imageSaved');
    expect(harness.lcd()).toMatchObject({ message: 'IMAGE SAVED', busy: false });
  });

  it('puts the selected file on the image, whatever its kind', async () => {
    harness = workflowHarness({ mockFiles: [PERFORM, NOTES] });
    harness.workflow.loadMock();
    harness.workflow.select(`file:${NOTES.id}`);
    await harness.workflow.makeImage('1440k', 'selection');
    expect(harness.engine.imageRequests.map((request) => request.files.map((file) => file.path))).toEqual([['MOCK_DISK/NOTES.TXT']]);
    expect(harness.downloads).toEqual([['VEXMOOR.img', mockBytes('NOTES.TXT')]]);
  });

  it('in the desktop program saves through the save dialog and writes the bytes there', async () => {
    const host = fakeHost();
    harness = workflowHarness({ invoke: host.invoke });
    harness.workflow.loadMock();
    await harness.workflow.makeImage('hfe-720k', 'source');
    expect(host.calls.slice(-2)).toEqual([
      ['choose_save_file', { title: 'Save floppy image', defaultName: 'VEXMOOR.hfe' }],
      ['write_binary_file', { path: 'C:/saved/VEXMOOR.hfe', bytes: Array.from(mockBytes('PERFORM1.X01')) }],
    ]);
    expect(harness.log().at(-1)).toBe('Floppy image saved: C:/saved/VEXMOOR.hfe');
  });

  it.each([
    ['cancelled', { choose_save_file: () => null }, [PERFORM], 'Floppy image save cancelled.', 'DONE'],
    ['refused for room', {}, [scannedFile('MOCK_DISK/BIG.T01', 800000)], 'Floppy image not made: The files need 800000 bytes on the disk; a 720 KB disk holds 730112 bytes.', 'ERROR'],
    ['failing to write', { write_binary_file: () => Promise.reject('No space left on device') }, [PERFORM], 'Floppy image not made: No space left on device', 'ERROR'],
  ])('logs an image %s', async (_case, handlers, mockFiles, line, lcdMessage) => {
    const host = fakeHost(handlers);
    harness = workflowHarness({ invoke: host.invoke, mockFiles });
    harness.workflow.loadMock();
    await harness.workflow.makeImage('720k', 'source');
    expect(harness.log().at(-1)).toBe(line);
    expect(harness.lcd()).toMatchObject({ message: lcdMessage, busy: false });
  });

  it('never asks where to save an image that does not fit', async () => {
    const host = fakeHost();
    harness = workflowHarness({ invoke: host.invoke, mockFiles: [scannedFile('MOCK_DISK/BIG.T01', 800000)] });
    harness.workflow.loadMock();
    await harness.workflow.makeImage('720k', 'source');
    expect(host.calls.map(([command]) => command)).not.toContain('choose_save_file');
  });

  it('without a source logs that it skipped', async () => {
    harness = workflowHarness();
    await harness.workflow.makeImage('720k', 'source');
    expect(harness.log().at(-1)).toBe('Floppy image skipped: no source selected.');
    expect(harness.lcd().message).toBe('SELECT SOURCE FIRST');
  });

  it('in Russian logs in Russian', async () => {
    harness = workflowHarness();
    harness.workflow.setLanguage('ru');
    harness.workflow.loadMock();
    await harness.workflow.makeImage('720k', 'source');
    expect(harness.log().at(-1)).toBe('Образ дискеты сохранен: VEXMOOR.img');
    expect(harness.lcd().message).toBe('ОБРАЗ СОХРАНЕН');
  });
});
