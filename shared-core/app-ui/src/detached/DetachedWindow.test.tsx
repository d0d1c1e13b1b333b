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

const pressed = () => [...document.querySelectorAll('[aria-pressed="true"][data-id]')].map((row) => row.getAttribute('data-id'));

describe('the detached window', () => {
  it('draws the toolbar, the rows and the status bar of the snapshot', () => {
    draw();
    expect(screen.getByText('SY77_DISK / 2 files')).toBeTruthy();
    expect(screen.getByText('Export MIDI').getAttribute('title')).toBe('MIDI conversion pending native Yamaha decoder.');
    expect(screen.getByText('PACKAGE: NOT CREATED')).toBeTruthy();
    expect(pressed()).toEqual(['file:A.T01-8-0']);
  });

  it('keeps the row the user chose while the main window selects another', async () => {
    const main = draw();
    fireEvent.click(screen.getByText('B.K01'));
    await act(async () => {
      main.storage.setItem(SNAPSHOT_STORAGE_KEY, snapshot('file:A.T01-8-0', 'ru'));
      await delivered();
    });
    expect(pressed()).toEqual(['file:B.K01-4-0']);
    expect(screen.getByLabelText('Сведения о выбранном')).toBeTruthy();
  });
});
