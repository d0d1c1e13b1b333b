// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { App } from './App';
import { fakeHost } from './testing/fakeHost';
import { pickedFile } from './testing/pickedFiles';
import { workflowHarness } from './testing/workflowHarness';

let harness: ReturnType<typeof workflowHarness>;
const played: string[] = [];

beforeEach(() => {
  played.length = 0;
  delete (globalThis as { __VEXMOOR_READY_SOUND_PLAYED__?: boolean }).__VEXMOOR_READY_SOUND_PLAYED__;
  vi.stubGlobal(
    'Audio',
    class {
      volume = 1;
      constructor(readonly src: string) {}
      play() {
        played.push(`${this.src}@${this.volume}`);
        return Promise.resolve();
      }
    },
  );
});

afterEach(() => {
  cleanup();
  harness.dispose();
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

function draw(options: Parameters<typeof workflowHarness>[0] = {}, hostMode = false) {
  harness = workflowHarness(options);
  return render(<App workflow={harness.workflow} activity={harness.activity} hostMode={hostMode} />);
}

const actionButton = (action: string) => document.querySelector<HTMLButtonElement>(`[data-action="${action}"]`);
const lcd = (part: string) => screen.getByTestId(`lcd-${part}`).textContent;

describe('front panel', () => {
  it('names its overlays for assistive tools', () => {
    draw();
    for (const name of ['Vexmoor instrument panel', 'Disk status display', 'Source controls', 'Export center', 'Utility controls']) {
      expect(screen.getByLabelText(name)).toBeTruthy();
    }
    expect(screen.getByRole('navigation', { name: 'Mode pages' })).toBeTruthy();
    expect(screen.getByRole('group', { name: 'Language' })).toBeTruthy();
    expect(screen.getByRole('group', { name: 'Live status LEDs' })).toBeTruthy();
  });

  it('switches every keyed text at once between English and Russian', () => {
    draw();
    expect(screen.getByText('REFRESH SOURCE')).toBeTruthy();
    fireEvent.click(screen.getByText('RU'));
    expect(screen.getByText('СПАСЕНИЕ')).toBeTruthy();
    expect(document.documentElement.lang).toBe('ru');
    expect(screen.queryByText('REFRESH SOURCE')).toBeNull();
    fireEvent.click(screen.getByText('EN'));
    expect(screen.getByText('REFRESH SOURCE')).toBeTruthy();
  });

  it('loads a folder picked through the folder input and clears the input for the next pick', async () => {
    draw();
    const input = screen.getByTestId<HTMLInputElement>('folder-input');
    expect(input.hasAttribute('webkitdirectory')).toBe(true);
    Object.defineProperty(input, 'files', { value: [pickedFile('DISK/A.T01', 'a')], configurable: true });
    act(() => void fireEvent.change(input));
    expect(input.value).toBe('');
    // Boot frame 0 has no message of its own, so the load's outcome shows through.
    await waitFor(() => expect(lcd('message')).toBe('SOURCE READY'));
    fireEvent.click(screen.getByText('DATA'));
    expect(document.querySelector('[data-node-id="file:A.T01-1-0"]')?.textContent).toContain('A.T01');
    expect(screen.getByTestId('drive-readout').textContent).toContain('DISK');
  });

  it('draws the Export Center by its enablement and disables the sources while busy', () => {
    draw();
    expect([actionButton('readDisk')?.disabled, actionButton('backupDisk')?.disabled]).toEqual([false, true]);
    act(() => harness.workflow.loadMock());
    expect(actionButton('backupDisk')?.disabled).toBe(false);
    expect(actionButton('exportSysex')?.dataset.state).toBe('unavailable');
    expect(actionButton('exportSysex')?.className).toContain('is-unavailable');
    act(() => void harness.activity.startActivity('writingLog'));
    expect(actionButton('readDisk')?.disabled).toBe(true);
    expect(actionButton('readDisk')?.dataset.busy).toBe('true');
    expect(screen.getByTestId<HTMLInputElement>('folder-input').disabled).toBe(true);
    expect(screen.getByTitle('Choose Yamaha disk files to read').hasAttribute('disabled')).toBe(true);
  });

  it('lights the LEDs by the loaded source', () => {
    draw();
    const leds = () => [...document.querySelectorAll('.status-led')].map((led) => led.getAttribute('title'));
    expect(leds()).toEqual(['DRIVE: off', 'READ: off', 'WRITE: off', 'SCAN: off', 'ERROR: off']);
    act(() => harness.workflow.loadMock());
    expect(leds()).toEqual(['DRIVE: green', 'READ: off', 'WRITE: off', 'SCAN: green', 'ERROR: off']);
  });

  it('shows the open-folder buttons only in the host once a package exists', async () => {
    draw({ invoke: fakeHost().invoke }, true);
    fireEvent.click(screen.getByText('TEST'));
    expect(screen.queryByText('Open Package')).toBeNull();
    act(() => harness.workflow.loadMock());
    await act(() => harness.workflow.runAction('backupDisk'));
    expect(screen.getByText('Open Package')).toBeTruthy();
    expect(screen.getByText('Open MIDI Folder')).toBeTruthy();
  });

  it('hides the open-folder buttons in a plain browser', async () => {
    draw();
    fireEvent.click(screen.getByText('TEST'));
    act(() => harness.workflow.loadMock());
    await act(async () => {
      await harness.workflow.chooseOutputFolder();
      await harness.workflow.runAction('backupDisk');
    });
    expect(harness.state().currentPackagePath).toBeDefined();
    expect(screen.queryByText('Open Package')).toBeNull();
  });

  it('lists the categories of an empty tree on the DATA page before any source', () => {
    draw();
    fireEvent.click(screen.getByText('DATA'));
    const sidebar = screen.getByRole('navigation', { name: 'Categories' });
    expect(sidebar.textContent).toBe('All Items0 containers / 0 items');
    expect(document.querySelector('.chip-row')?.textContent).toBe('All Items 0 containers / 0 items');
  });

  it('keeps the category, selection and expansion across pages and shows the log', () => {
    draw();
    act(() => harness.workflow.loadMock());
    fireEvent.click(screen.getByText('DATA'));
    const selected = harness.state().selectedId;
    fireEvent.click(screen.getByText('LOG'));
    expect(screen.getByTestId('log').textContent).toContain('Source selected: mock disk');
    fireEvent.click(screen.getByText('Clear'));
    expect(screen.getByTestId('log').textContent).toContain('Log cleared.');
    fireEvent.click(screen.getByText('DATA'));
    expect(harness.state().selectedId).toBe(selected);
    expect(document.querySelector('.browser-row.selected')).toBeTruthy();
  });

  it.each([
    ['RESCUE', true],
    ['DATA', true],
    ['TEST', true],
    ['LOG', false],
    ['INFO', false],
  ])('fills the LOG and SELECTION INFO frames under %s: %s', (page, filled) => {
    draw();
    act(() => harness.workflow.loadMock());
    fireEvent.click(screen.getByText(page));
    const strip = screen.queryByTestId('log-strip');
    const selection = document.querySelector('.selection-panel');
    if (!filled) {
      expect([strip, selection]).toEqual([null, null]);
      return;
    }
    const lines = [...(strip?.children ?? [])].map((line) => line.textContent);
    expect(lines.at(-1)).toBe(harness.state().logLines.at(-1));
    expect(lines.length).toBeLessThanOrEqual(4);
    expect(selection?.textContent).toContain('PERFORM1.X01');
  });
});

describe('the panel while the engine loads', () => {
  function drawLoading() {
    let finish: () => void = () => undefined;
    draw({ engineLoading: (engine) => new Promise((resolve) => (finish = () => resolve(engine))) });
    return async () => {
      await act(async () => finish());
    };
  }
  const panel = () => screen.getByLabelText('Vexmoor instrument panel');
  const sourceControls = () => [
    screen.getByTestId<HTMLInputElement>('folder-input'),
    screen.getByTestId<HTMLInputElement>('image-input'),
    screen.getByTestId<HTMLButtonElement>('output-folder'),
  ];

  it.each([
    ['en', 'ENGINE LOADING...', 'INSERT DISK / SELECT IMAGE'],
    ['ru', 'ЗАГРУЗКА ДВИЖКА...', 'ВСТАВЬТЕ ДИСК / ВЫБЕРИТЕ ОБРАЗ'],
  ] as const)('is drawn with its controls waiting and says so on the LCD (%s)', async (language, waiting, ready) => {
    const loaded = drawLoading();
    if (language === 'ru') fireEvent.click(screen.getByText('RU'));
    expect(panel().getAttribute('aria-busy')).toBe('true');
    expect(lcd('message')).toBe(waiting);
    expect(sourceControls().map((control) => control.disabled)).toEqual([true, true, true]);
    expect(actionButton('readDisk')?.disabled).toBe(true);
    expect(actionButton('readDisk')?.dataset.busy).toBe('true');

    await loaded();
    expect(panel().getAttribute('aria-busy')).toBe('false');
    expect(lcd('message')).toBe(ready);
    expect(sourceControls().map((control) => control.disabled)).toEqual([false, false, false]);
    expect(actionButton('readDisk')?.disabled).toBe(false);
  });

  it('lists the empty tree’s categories once the engine is there', async () => {
    const loaded = drawLoading();
    fireEvent.click(screen.getByText('DATA'));
    const sidebar = () => screen.getByRole('navigation', { name: 'Categories' }).textContent;
    expect(sidebar()).toBe('');
    await loaded();
    expect(sidebar()).toBe('All Items0 containers / 0 items');
  });
});

describe('start-up display', () => {
  it('runs the boot frames, the welcome text and the ready phase, playing the sound once', () => {
    vi.useFakeTimers();
    const view = draw();
    expect([lcd('title'), lcd('message'), lcd('left'), lcd('right')]).toEqual(['VEXMOOR', 'INSERT DISK / SELECT IMAGE', 'POWER ON', '00']);
    act(() => void vi.advanceTimersByTime(1500));
    expect(lcd('title')).toBe('BRANNOCK');
    act(() => void vi.advanceTimersByTime(5500));
    expect([lcd('title'), lcd('message'), lcd('left')]).toEqual(['VERSION 1.0.0', 'BUILD local', 'Vexmoor']);
    fireEvent.click(screen.getByText('RU'));
    expect(lcd('title')).toBe('ВЕРСИЯ 1.0.0');
    fireEvent.click(screen.getByText('EN'));
    act(() => void vi.advanceTimersByTime(2000));
    expect([lcd('title'), lcd('message'), lcd('left'), lcd('right')]).toEqual(['READY', 'INSERT DISK / SELECT IMAGE', 'STANDBY', '05']);
    act(() => void vi.advanceTimersByTime(1000));
    expect(screen.getByTestId('lcd-welcome').textContent).toBe('Welcome!');
    expect(played).toEqual([]);
    act(() => void vi.advanceTimersByTime(5000));
    expect([lcd('title'), lcd('message'), lcd('right')]).toEqual(['VEXMOOR', 'INSERT DISK / SELECT IMAGE', '0 FILES']);
    expect(played).toEqual(['./audio/startup-ready.wav@0.45']);
    view.rerender(<App workflow={harness.workflow} activity={harness.activity} hostMode />);
    expect(played).toHaveLength(1);
  });

  it('the controls work while the LCD boots', () => {
    vi.useFakeTimers();
    draw();
    act(() => harness.workflow.loadMock());
    expect(lcd('title')).toBe('VEXMOOR');
    expect(lcd('left')).toBe('POWER ON');
    expect(actionButton('scanDisk')?.disabled).toBe(false);
  });
});
