// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { App } from './App';
import { fakeHost } from './testing/fakeHost';
import { pickedFile } from './testing/pickedFiles';
import { workflowHarness } from './testing/workflowHarness';

let harness: ReturnType<typeof workflowHarness>;
afterEach(() => {
  cleanup();
  harness.dispose();
});

function draw(options: Parameters<typeof workflowHarness>[0] = {}, hostMode = false) {
  harness = workflowHarness(options);
  return render(<App workflow={harness.workflow} activity={harness.activity} hostMode={hostMode} />);
}

const actionButton = (action: string) => document.querySelector<HTMLButtonElement>(`[data-action="${action}"]`);

describe('App', () => {
  it('switches every keyed text at once between English and Russian', () => {
    draw();
    expect(screen.getByText('SY-77 / SY-99 preservation utility')).toBeTruthy();
    fireEvent.click(screen.getByText('RU'));
    expect(screen.getByText('Утилита сохранения дисков SY-77 / SY-99')).toBeTruthy();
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
    await waitFor(() => expect(screen.getByTestId('lcd-message').textContent).toBe('SOURCE READY▌'));
    expect(document.querySelector('[data-node-id="file:A.T01-1-0"]')?.textContent).toContain('A.T01');
    expect(screen.getByTestId('lcd-message').textContent).toBe('SOURCE READY▌');
    expect(screen.getByTestId('lcd-right').textContent).toBe('1 FILES');
  });

  it('draws the Export Center by its enablement and disables the sources while busy', async () => {
    draw();
    expect([actionButton('readDisk')?.disabled, actionButton('backupDisk')?.disabled]).toEqual([false, true]);
    act(() => harness.workflow.loadMock());
    expect(actionButton('backupDisk')?.disabled).toBe(false);
    expect(actionButton('exportSysex')?.dataset.state).toBe('unavailable');
    act(() => void harness.activity.startActivity('writingLog'));
    expect(actionButton('readDisk')?.disabled).toBe(true);
    expect(screen.getByTestId<HTMLInputElement>('folder-input').disabled).toBe(true);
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
});
