import { describe, expect, it } from 'vitest';
import type { LcdStatus } from '../../activity/lcdStatus';
import { litSegments } from './meter';
import { ledTooltip, statusLeds, type LedColour } from './statusLeds';

describe('litSegments', () => {
  it.each([
    [12, 48, 12],
    [1, 3, 16],
    [60, 48, 48],
    [5, 0, 0],
    [-3, 48, 0],
    [0, -1, 0],
    [1, 96, 1],
    [1, 97, 0],
    [48, 48, 48],
  ])('%i of %i lights %i', (completed, total, lit) => expect(litSegments(completed, total)).toBe(lit));
});

describe('statusLeds', () => {
  const colours = (sourceLoaded: boolean, lcdStatus: LcdStatus, progressPhase: string) =>
    statusLeds({ sourceLoaded, lcdStatus, progressPhase }).map((led) => led.colour);

  it.each<[string, boolean, LcdStatus, string, LedColour[]]>([
    ['nothing loaded', false, 'insertDisk', 'idle', ['off', 'off', 'off', 'off', 'off']],
    ['a source loaded', true, 'sourceSelected', 'complete', ['green', 'off', 'off', 'green', 'off']],
    ['scanning by status', true, 'scanningFiles', 'idle', ['green', 'yellow', 'off', 'yellow', 'off']],
    ['scanning by phase', true, 'sourceSelected', 'scan', ['green', 'yellow', 'off', 'yellow', 'off']],
    ['writing a backup', true, 'sourceSelected', 'backup', ['green', 'off', 'yellow', 'green', 'off']],
    ['writing an export', true, 'sourceSelected', 'export', ['green', 'off', 'yellow', 'green', 'off']],
    ['writing a report', true, 'sourceSelected', 'report', ['green', 'off', 'yellow', 'green', 'off']],
    ['a writer phase of its own is no write', true, 'sourceSelected', 'file-backup', ['green', 'off', 'off', 'green', 'off']],
    ['backup failed', true, 'backupFailed', 'idle', ['green', 'off', 'off', 'green', 'red']],
    ['unsupported format', true, 'unsupportedFormat', 'complete', ['green', 'off', 'off', 'green', 'red']],
    ['failed phase', true, 'sourceSelected', 'failed', ['green', 'off', 'off', 'green', 'red']],
  ])('%s', (_, loaded, status, phase, expected) => expect(colours(loaded, status, phase)).toEqual(expected));

  it('names each LED in its tooltip, top to bottom', () => {
    const leds = statusLeds({ sourceLoaded: true, lcdStatus: 'sourceSelected', progressPhase: 'idle' });
    expect(leds.map(ledTooltip)).toEqual(['DRIVE: green', 'READ: off', 'WRITE: off', 'SCAN: green', 'ERROR: off']);
  });
});
