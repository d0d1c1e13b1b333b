// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { fakeEngine, scannedFile } from '../testing/fakeEngine';
import { createDetachedBrowser, type DetachedBrowser } from './detachedBrowser';
import { DetachedWindow } from './DetachedWindow';
import { SNAPSHOT_STORAGE_KEY } from './snapshot';
import { delivered, sharedStorage } from './testing/sharedStorage';

let browser: DetachedBrowser;
afterEach(() => {
  cleanup();
  browser.dispose();
});

const source = { kind: 'folder', label: 'SY77_DISK', fileCount: 2, note: '' };
const files = [scannedFile('SY77_DISK/A.T01', 8, 'all-data'), scannedFile('SY77_DISK/B.K01', 4, 'sequence')];
const snapshot = (selectedId: string | null, language = 'en') =>
  JSON.stringify({ source, files, selectedId, language, currentPackageName: null, savedAt: '2026-05-17T12:03:27.123Z' });

function draw() {
  const shared = sharedStorage({ [SNAPSHOT_STORAGE_KEY]: snapshot('file:A.T01-8-0') });
  const mainSide = shared.window();
  const side = shared.window();
  browser = createDetachedBrowser({
    engine: fakeEngine(),
    storage: side.storage,
    notifications: side.notifications,
    platformLanguage: 'en',
    platform: { saveText: async () => null },
    windows: { closeOwnWindow: async () => undefined },
    closePage: () => undefined,
    now: () => new Date(),
  });
  render(<DetachedWindow browser={browser} />);
  return mainSide;
}

const selectedRows = () =>
  [...document.querySelectorAll('[aria-selected="true"][data-node-id]')].map((row) => row.getAttribute('data-node-id'));

const headings = () => screen.getAllByRole('columnheader').map((cell) => cell.textContent);

describe('the detached window', () => {
  it('draws the toolbar, the front panel’s browser and selection panels, and the status bar', () => {
    draw();
    expect(screen.getByText('SY77_DISK / 2 files')).toBeTruthy();
    expect(screen.getByRole('button', { name: 'Save Report' }).hasAttribute('disabled')).toBe(false);
    expect(screen.getByRole('button', { name: 'Export MIDI' }).getAttribute('title')).toBe('MIDI conversion pending native Yamaha decoder.');
    expect(screen.getByRole('region', { name: 'File Browser - Disk Contents' }).className).toContain('detached');
    expect(screen.getByRole('region', { name: 'Selection Info' }).className).toContain('detached');
    expect(screen.getByText('PACKAGE: NOT CREATED')).toBeTruthy();
    expect(selectedRows()).toEqual(['file:A.T01-8-0']);
  });

  it('keeps the row the user chose while the main window selects another', async () => {
    const main = draw();
    fireEvent.click(screen.getByText('B.K01'));
    await act(async () => {
      main.storage.setItem(SNAPSHOT_STORAGE_KEY, snapshot('file:A.T01-8-0', 'ru'));
      await delivered();
    });
    expect(selectedRows()).toEqual(['file:B.K01-4-0']);
    expect(screen.getByLabelText('Сведения о выбранном')).toBeTruthy();
  });

  it('turns only the selection panel Russian', async () => {
    const main = draw();
    await act(async () => {
      main.storage.setItem(SNAPSHOT_STORAGE_KEY, snapshot('file:A.T01-8-0', 'ru'));
      await delivered();
    });
    expect(screen.getByRole('region', { name: 'Сведения о выбранном' })).toBeTruthy();
    expect(screen.getByRole('region', { name: 'File Browser - Disk Contents' })).toBeTruthy();
    expect(headings()).toEqual(['Name', 'Kind', 'Offset', 'Size', 'Status', 'Export']);
    expect(screen.getByRole('button', { name: 'Dock Back' })).toBeTruthy();
    expect(screen.getByText('READ-ONLY SOURCE')).toBeTruthy();
  });
});
