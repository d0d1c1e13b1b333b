import { afterEach, describe, expect, it } from 'vitest';
import { fakeHost } from '../testing/fakeHost';
import { pickedFile } from '../testing/pickedFiles';
import { NOW, workflowHarness } from '../testing/workflowHarness';

let harness: ReturnType<typeof workflowHarness>;
afterEach(() => harness.dispose());

// The fake engine's name for the package folder at NOW (UTC).
const PACKAGE = `Vexmoor_${NOW.toISOString().slice(0, 19).replace('T', '_').replaceAll(':', '-')}`;

async function loadTwoFiles(): Promise<void> {
  await harness.workflow.loadFolder([pickedFile('DISK/A.T01', 'AAA'), pickedFile('DISK/B.K01', 'BB')]);
}

describe('BACKUP DISK in a browser', () => {
  it('writes every original into a new folder of the picked folder and records the package', async () => {
    harness = workflowHarness();
    await loadTwoFiles();
    await harness.workflow.chooseOutputFolder();
    const logAtStart = harness.state().logLines.length + 1;
    await harness.workflow.runAction('backupDisk');
    expect(harness.picked.listing()).toEqual({
      [`${PACKAGE}/original_files/DISK/A.T01`]: 'AAA',
      [`${PACKAGE}/original_files/DISK/B.K01`]: 'BB',
      [`${PACKAGE}/reports/disk_report.txt`]: `log:${logAtStart}`,
    });
    expect(harness.engine.requests[0]).toMatchObject({ action: 'backup', mode: 'file', backupFolderName: PACKAGE });
    expect(harness.engine.requests[0]).not.toHaveProperty('lastPackage');
    expect(harness.state()).toMatchObject({
      currentPackageName: PACKAGE,
      currentPackagePath: `Picked/${PACKAGE}`,
      lastPackageSummary: { backupFolderName: PACKAGE },
      lcdStatus: 'diskPackageCreated',
      progress: { phase: 'complete', completed: 2, total: 2, message: `Backup complete: ${PACKAGE}` },
    });
    expect(harness.log().slice(-3)).toEqual([
      'Backup started in file mode.',
      `Backup complete: Picked/${PACKAGE}.`,
      'copied 2',
    ]);
    expect(harness.lcd()).toEqual({ message: 'PACKAGE CREATED', detail: 'Copied DISK/B.K01', busy: false });
  });

  it('never lets a second package replace the first one', async () => {
    harness = workflowHarness();
    await loadTwoFiles();
    await harness.workflow.chooseOutputFolder();
    await harness.workflow.runAction('backupDisk');
    await harness.workflow.runAction('backupDisk');
    expect([...harness.picked.folders.keys()]).toEqual([PACKAGE, `${PACKAGE}_2`]);
    expect(harness.state().currentPackageName).toBe(`${PACKAGE}_2`);
  });

  it('shows the copying on the LCD as the engine reports it', async () => {
    harness = workflowHarness();
    await loadTwoFiles();
    await harness.workflow.chooseOutputFolder();
    const seen = new Set<string>();
    harness.activity.subscribe(() => seen.add(harness.lcd().message.replace(/ [|/\\-]$/, '')));
    await harness.workflow.runAction('backupDisk');
    expect([...seen]).toEqual(['CREATING PACKAGE', 'COPYING FILES', 'PACKAGE CREATED']);
  });

  it('counts an unreadable original and still creates the package', async () => {
    harness = workflowHarness();
    const vanished = pickedFile('DISK/B.K01', 'BB');
    await harness.workflow.loadFolder([pickedFile('DISK/A.T01', 'AAA'), vanished]);
    await harness.workflow.chooseOutputFolder();
    vanished.arrayBuffer = () => Promise.reject(new Error('gone'));
    await harness.workflow.runAction('backupDisk');
    expect(harness.state().lcdStatus).toBe('unsupportedFormat');
    expect(harness.lcd().message).toBe('PACKAGE CREATED');
    expect(harness.log().at(-1)).toBe('copied 1');
  });

  it('reports a failed backup on the LCD, the progress and the log', async () => {
    harness = workflowHarness();
    await loadTwoFiles();
    await harness.workflow.chooseOutputFolder();
    harness.picked.getDirectoryHandle = () => Promise.reject(new Error('The folder is read-only.'));
    await harness.workflow.runAction('backupDisk');
    expect(harness.state()).toMatchObject({
      lcdStatus: 'backupFailed',
      progress: { phase: 'failed', completed: 0, total: 2, message: 'Backup failed.' },
    });
    expect(harness.lcd()).toEqual({ message: 'ERROR', detail: 'The folder is read-only.', busy: false });
    expect(harness.log().at(-1)).toBe('Backup failed: The folder is read-only.');
  });

  it('asks for a destination when none is chosen', async () => {
    harness = workflowHarness({
      pickFolder: () => Promise.reject(Object.assign(new Error('aborted'), { name: 'AbortError' })),
    });
    await loadTwoFiles();
    await harness.workflow.runAction('backupDisk');
    expect(harness.state()).toMatchObject({ lcdStatus: 'chooseSaveLocation', destinationPromptVisible: true });
    expect(harness.engine.requests).toEqual([]);
  });

  it('without a source logs why and asks for one', async () => {
    harness = workflowHarness();
    await harness.workflow.runAction('backupDisk');
    expect(harness.log().at(-1)).toBe('No source selected. Choose a folder, mounted disk, image, or mock source first.');
    expect(harness.lcd().message).toBe('SELECT SOURCE FIRST');
  });
});

describe('BACKUP DISK in the host', () => {
  it('writes through the host commands into the folder the host made', async () => {
    const host = fakeHost();
    harness = workflowHarness({ invoke: host.invoke });
    await loadTwoFiles();
    await harness.workflow.runAction('backupDisk');
    expect(host.commands().slice(1)).toEqual([
      'create_export_package',
      'write_binary_file',
      'write_binary_file',
      'write_text_file',
    ]);
    expect(host.calls[1]?.[1]).toEqual({ parentDestination: 'C:\\Users\\u\\Documents\\Vexmoor\\Exports' });
    const packagePath = 'C:\\Users\\u\\Documents\\Vexmoor\\Exports/Vexmoor_1';
    expect(host.written.get(`${packagePath}/original_files/DISK/A.T01`)).toEqual([65, 65, 65]);
    expect(harness.state()).toMatchObject({ currentPackageName: 'Vexmoor_1', currentPackagePath: packagePath });
    expect(harness.engine.requests[0]?.backupFolderName).toBe('Vexmoor_1');
  });

  it('copies a mock disk from its synthetic bytes and passes the backup mode', async () => {
    const host = fakeHost();
    harness = workflowHarness({ invoke: host.invoke });
    harness.workflow.loadMock();
    harness.workflow.setBackupMode('file-plus-raw');
    await harness.workflow.runAction('backupDisk');
    const copied = host.written.get('C:\\Users\\u\\Documents\\Vexmoor\\Exports/Vexmoor_1/original_files/MOCK_DISK/NOTES.TXT');
    expect(String.fromCharCode(...(copied as number[]))).toBe('Synthetic mock content for NOTES.TXT\n');
    expect(harness.engine.requests[0]?.mode).toBe('file-plus-raw');
  });
});
