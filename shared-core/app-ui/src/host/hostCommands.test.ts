import { describe, expect, it } from 'vitest';
import { hostPackageWriter } from '../package/hostWriter';
import { fakeHost } from '../testing/fakeHost';
import { failureMessage, findHostInvoke } from './hostBridge';
import { chooseOutputFolder, chooseSaveFile, createExportPackage, writeBinaryFile } from './hostCommands';

describe('host bridge', () => {
  it('finds host mode only where the host registered its bridge', async () => {
    const sent: unknown[] = [];
    const scope = { webkit: { messageHandlers: { vexmoor: { postMessage: async (message: unknown) => sent.push(message) } } } };
    const invoke = findHostInvoke(scope);
    expect(invoke).toBeDefined();
    await invoke?.('reveal_in_finder', { path: 'C:/Out' });
    expect(sent).toEqual([{ command: 'reveal_in_finder', args: { path: 'C:/Out' } }]);
    expect(findHostInvoke({})).toBeUndefined();
    expect(findHostInvoke({ webkit: { messageHandlers: { other: { postMessage: async () => null } } } })).toBeUndefined();
  });

  it.each([
    [new Error('Open folder command failed: gone'), 'Open folder command failed: gone'],
    ['Output folder selection was cancelled.', 'Output folder selection was cancelled.'],
    [404, '404'],
  ])('turns the rejection %j into its message', (failure, message) => {
    expect(failureMessage(failure)).toBe(message);
  });
});

describe('host commands', () => {
  it.each([
    ['Output folder selection was cancelled.', null],
    ['User CANCELLED the dialog', null],
  ])('counts a folder dialog failure mentioning cancel (%j) as no choice', async (failure, answer) => {
    const host = fakeHost({ choose_backup_destination: () => Promise.reject(failure) });
    await expect(chooseOutputFolder(host.invoke)).resolves.toBe(answer);
  });

  it('passes on any other folder dialog failure', async () => {
    const host = fakeHost({ choose_backup_destination: () => Promise.reject('no display') });
    await expect(chooseOutputFolder(host.invoke)).rejects.toBe('no display');
  });

  it('answers null for a cancelled save dialog', async () => {
    const host = fakeHost({ choose_save_file: () => null });
    await expect(chooseSaveFile(host.invoke, 'Save Vexmoor log', 'session_log.txt')).resolves.toBeNull();
    expect(host.calls).toEqual([['choose_save_file', { title: 'Save Vexmoor log', defaultName: 'session_log.txt' }]]);
  });

  it('sends bytes as base64 text, an empty file as empty text', async () => {
    const host = fakeHost();
    await writeBinaryFile(host.invoke, 'C:/P/a.bin', new Uint8Array([0, 127, 255]));
    await writeBinaryFile(host.invoke, 'C:/P/empty.bin', new Uint8Array());
    expect(host.calls.map(([, args]) => JSON.stringify(args))).toEqual([
      '{"path":"C:/P/a.bin","bytes":"AH//"}',
      '{"path":"C:/P/empty.bin","bytes":""}',
    ]);
  });

  it('refuses a package answer without a folder', async () => {
    const host = fakeHost({ create_export_package: () => ({ package_name: 'X' }) });
    await expect(createExportPackage(host.invoke, 'C:/Out')).rejects.toThrow('answered no package folder');
  });

  it.each([
    ['C:\\Out\\Vexmoor_1\\', 'C:\\Out\\Vexmoor_1/reports/disk_report.txt'],
    ['/home/u/Out/Vexmoor_1//', '/home/u/Out/Vexmoor_1/reports/disk_report.txt'],
  ])('writes package files below the package folder %j', async (packagePath, fullPath) => {
    const host = fakeHost();
    await hostPackageWriter(host.invoke, packagePath).writeText('reports/disk_report.txt', 'report');
    expect([...host.written]).toEqual([[fullPath, 'report']]);
  });
});
