import { describe, expect, it } from 'vitest';
import type { Language } from '../i18n/language';
import { initialActivityHolder, showNotice } from './activityHolder';
import { beginActivity, idleActivity } from './activityState';
import { lcdLines, type LcdBootFrame, type LcdLines } from './lcdLines';
import type { LcdStatus } from './lcdStatus';
import { lcdView } from './lcdView';

const idleView = lcdView(idleActivity(), 'en', 0);
const runningView = lcdView(beginActivity('readingSource', 1, { detail: 'SY77_DISK_01' }), 'en', 0);
const countingView = lcdView(beginActivity('scanningDisk', 1, { total: 48 }), 'en', 0);
const noticeView = lcdView(showNotice(initialActivityHolder, 'selectSourceFirst').state, 'en', 0);
const longLabel = '/home/user/floppies/sy77/factory/DISK_01';

interface Case {
  readonly view: typeof idleView;
  readonly lcdStatus?: LcdStatus;
  readonly sourceLabel?: string;
  readonly fileCount?: number;
  readonly language?: Language;
  readonly bootFrame?: LcdBootFrame;
}

function lines({ view, lcdStatus = 'insertDisk', sourceLabel, fileCount = 0, language = 'en', bootFrame }: Case): LcdLines {
  return lcdLines({
    view,
    lcdStatus,
    fileCount,
    language,
    ...(sourceLabel === undefined ? {} : { sourceLabel }),
    ...(bootFrame === undefined ? {} : { bootFrame }),
  });
}

const bootFrame: LcdBootFrame = { title: 'BRANNOCK', message: 'SYSTEM CHECK...', left: 'LCD READY', right: '01' };

describe('lcdLines', () => {
  it.each<[string, Case, LcdLines]>([
    ['the standing status at start', { view: idleView },
      { title: 'VEXMOOR', message: 'INSERT DISK / SELECT IMAGE', statsLeft: 'NO SOURCE', statsRight: '0 FILES' }],
    ['the source label and count when idle', { view: idleView, lcdStatus: 'sourceSelected', sourceLabel: 'DISK_01', fileCount: 7 },
      { title: 'VEXMOOR', message: 'SOURCE SELECTED', statsLeft: 'DISK_01', statsRight: '7 FILES' }],
    ['a long source label shortened', { view: idleView, sourceLabel: longLabel },
      { title: 'VEXMOOR', message: 'INSERT DISK / SELECT IMAGE', statsLeft: '.../sy77/factory/DISK_01', statsRight: '0 FILES' }],
    ['the activity over the status', { view: runningView, lcdStatus: 'scanningFiles', sourceLabel: 'X', fileCount: 2 },
      { title: 'VEXMOOR', message: 'READING SOURCE |', statsLeft: 'SY77_DISK_01', statsRight: '2 FILES' }],
    ['the count form as the detail', { view: countingView, sourceLabel: 'MOCK_DISK', fileCount: 12 },
      { title: 'VEXMOOR', message: 'SCANNING DISK |', statsLeft: '0 / 48', statsRight: '12 FILES' }],
    ['a notice without detail over the source label', { view: noticeView, sourceLabel: 'DISK_01' },
      { title: 'VEXMOOR', message: 'SELECT SOURCE FIRST', statsLeft: 'DISK_01', statsRight: '0 FILES' }],
    ['a notice without detail and without a source', { view: noticeView },
      { title: 'VEXMOOR', message: 'SELECT SOURCE FIRST', statsLeft: 'NO SOURCE', statsRight: '0 FILES' }],
    ['Russian words', { view: idleView, language: 'ru', fileCount: 7 },
      { title: 'VEXMOOR', message: 'ВСТАВЬТЕ ДИСК / ВЫБЕРИТЕ ОБРАЗ', statsLeft: 'ИСТОЧНИК НЕ ВЫБРАН', statsRight: '7 ФАЙЛ.' }],
    ['a boot frame over everything', { view: runningView, sourceLabel: 'DISK_01', fileCount: 3, bootFrame },
      { title: 'BRANNOCK', message: 'SYSTEM CHECK...', statsLeft: 'LCD READY', statsRight: '01' }],
    ['the status through an empty boot frame message', { view: idleView, bootFrame: { ...bootFrame, message: '' } },
      { title: 'BRANNOCK', message: 'INSERT DISK / SELECT IMAGE', statsLeft: 'LCD READY', statsRight: '01' }],
    ['the activity through an empty boot frame message', { view: runningView, bootFrame: { ...bootFrame, message: '' } },
      { title: 'BRANNOCK', message: 'READING SOURCE |', statsLeft: 'LCD READY', statsRight: '01' }],
  ])('shows %s', (_case, input, expected) => {
    expect(lines(input)).toEqual(expected);
  });
});
