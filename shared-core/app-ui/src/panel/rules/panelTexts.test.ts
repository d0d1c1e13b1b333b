import { describe, expect, it } from 'vitest';
import type { BackupRecord, SourceFacts } from '../../engine/records';
import { midiDecodeSummary } from '../../testing/fakeEngine';
import { bootFrame } from './bootFrames';
import { categoryChips, categoryTooltip } from './categoryChips';
import { telephoneHref } from './contactLinks';
import { diagnosticsRows } from './diagnostics';
import { rescueCounters } from './rescueCounters';

const labels = { version: '1.0.0', build: 'B42' };

describe('bootFrame', () => {
  it.each([
    [0, 'en', ['VEXMOOR', '', 'POWER ON', '00']],
    [1, 'en', ['BRANNOCK', 'SYSTEM CHECK...', 'LCD READY', '01']],
    [2, 'en', ['YAMAHA SY-SERIES', 'DISK UTILITY', 'READ-ONLY', '02']],
    [3, 'en', ['READ-ONLY MODE', 'SAFE BACKUP READY', 'MEDIA PROTECT', '03']],
    [4, 'en', ['VERSION 1.0.0', 'BUILD B42', 'Vexmoor', '04']],
    [5, 'en', ['READY', '', 'STANDBY', '05']],
    [9, 'en', ['READY', '', 'STANDBY', '05']],
  ] as const)('frame %i in %s', (frame, language, expected) => {
    const shown = bootFrame(frame, language, labels);
    expect([shown.title, shown.message, shown.left, shown.right]).toEqual(expected);
  });

  it('draws the same frame in the other language', () => {
    expect(bootFrame(3, 'ru', labels).title).not.toBe(bootFrame(3, 'en', labels).title);
    expect(bootFrame(1, 'ru', labels).title).toBe('BRANNOCK');
  });
});

describe('rescueCounters', () => {
  const facts = {
    diskSummary: { standardMidiFiles: 2, embeddedMidiFiles: 3, sequenceContainers: 4, allDataContainers: 5 },
    sysexSummary: { readySysExFiles: 1, voiceSoundCandidates: 6 },
    voiceBankFiles: 2,
    unsupported: 7,
  } as unknown as SourceFacts;

  it('adds the MIDI and SysEx sources of the summaries', () => {
    expect(rescueCounters(12, facts).map((counter) => `${counter.label}=${counter.value}`)).toEqual([
      'Files=12',
      'MIDI=5',
      'SEQ=4',
      'SysEx=9',
      'T01=5',
      'RAW=7',
    ]);
  });

  it('reads zero before any load', () => {
    expect(rescueCounters(0, undefined).every((counter) => counter.value === 0)).toBe(true);
  });
});

describe('categoryChips', () => {
  it('draws the first five, never lighting "all" or an empty category', () => {
    const items = [
      { key: 'all', label: 'All', count: '9' },
      { key: 'midi', label: 'MIDI', count: '0' },
      { key: 'seq', label: 'Sequence', count: '3' },
      { key: 'voice', label: 'Voice', count: '1' },
      { key: 'raw', label: 'Raw', count: '2' },
      { key: 'other', label: 'Other', count: '4' },
    ];
    expect(categoryChips(items)).toEqual([
      { key: 'all', text: 'All 9', active: false },
      { key: 'midi', text: 'MIDI 0', active: false },
      { key: 'seq', text: 'Sequence 3', active: true },
      { key: 'voice', text: 'Voice 1', active: true },
      { key: 'raw', text: 'Raw 2', active: true },
    ]);
    expect(categoryTooltip(items[2]!)).toBe('Sequence: 3');
  });
});

describe('diagnosticsRows', () => {
  const decoded = (successful: number): BackupRecord => ({
    midiDecode: midiDecodeSummary({ attempted: true, kxxFilesFound: 2, successful }),
  });
  it.each<[number, BackupRecord | undefined, string, string]>([
    [0, undefined, 'Planned / not found', '0'],
    [2, decoded(1), 'Experimental MIDI Export', '1'],
    [2, {}, 'Experimental MIDI Export', '0'],
  ])('%i Kxx files', (kxx, summary, kseq, exported) => {
    const rows = diagnosticsRows('en', kxx, summary);
    expect(rows.slice(0, 3).map((row) => row.value)).toEqual([kseq, String(kxx), exported]);
    expect(rows.map((row) => row.label)).toEqual([
      'KSEQ',
      'Kxx files found',
      'MIDI files exported',
      'Tempo',
      'Program',
      'CC / Pedal',
      'Pitch Bend',
      'Raw Image',
    ]);
  });
});

describe('small texts', () => {
  it.each([
    ['+1 (555) 010-0177', 'tel:+15550100177'],
    ['+7 495 123-45-67 ext. 8', 'tel:+749512345678'],
  ])('a telephone link of %s keeps digits and plus', (number, href) => expect(telephoneHref(number)).toBe(href));
});
