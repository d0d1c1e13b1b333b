import { describe, expect, it } from 'vitest';
import type { Language } from '../i18n/language';
import {
  beginActivity,
  completeActivity,
  failActivity,
  idleActivity,
  type ActivityState,
} from './activityState';
import { lcdView, type LcdView } from './lcdView';

const scanning = beginActivity('scanningDisk', 2, { total: 48 });
const longFailure = 'Cannot write /very/long/output/folder/name/that/goes/on/disk_report.txt';

describe('lcdView', () => {
  it.each<[string, ActivityState, Language, number, LcdView]>([
    ['nothing while idle', idleActivity(), 'en', 0, { message: '', detail: '', busy: false, active: false }],
    ['a failure with its whole message', failActivity(scanning, longFailure), 'en', 3,
      { message: 'ERROR', detail: longFailure, busy: false, active: true }],
    ['a failure without a message', { operation: 'error', busy: false, token: 1 }, 'en', 0,
      { message: 'ERROR', detail: '', busy: false, active: true }],
    ['an outcome without a spinner', completeActivity(scanning, 'scanComplete', { current: 48 }), 'en', 3,
      { message: 'SCAN COMPLETE', detail: '48 / 48', busy: false, active: true }],
    ['a run with its spinner and the 0 / total form', scanning, 'en', 0,
      { message: 'SCANNING DISK |', detail: '0 / 48', busy: true, active: true }],
    ['a run with no counts and no detail', beginActivity('writingLog', 1), 'en', 3,
      { message: 'WRITING LOG \\', detail: '', busy: true, active: true }],
    ['a run in Russian', scanning, 'ru', 1, { message: 'СКАНИРОВАНИЕ /', detail: '0 / 48', busy: true, active: true }],
    ['an outcome in Russian', completeActivity(scanning, 'noValidSysex'), 'ru', 0,
      { message: 'ВАЛИДНЫЙ SYSEX НЕ НАЙДЕН', detail: '0 / 48', busy: false, active: true }],
  ])('shows %s', (_case, state, language, frame, expected) => {
    expect(lcdView(state, language, frame)).toEqual(expected);
  });

  it.each([
    ['decodingKxx', 0, 'DECODING KXX ◐'],
    ['decodingKxx', 7, 'DECODING KXX ◒'],
    ['exportingMidi', 1, 'EXPORTING MIDI ▓▓░░'],
    ['exportingSysex', 3, 'EXPORTING SYSEX ▓▓▓▓'],
    ['writingSysex', 6, 'WRITING SYSEX ▓▓▓░'],
    ['copyingFiles', 2, 'COPYING FILES -'],
    ['copyingFiles', -1, 'COPYING FILES /'],
  ] as const)('draws %s at frame %i as %j', (operation, frame, message) => {
    expect(lcdView(beginActivity(operation, 1), 'en', frame).message).toBe(message);
  });
});
