import type { SourceFacts } from '../../engine/records';

export interface Counter {
  readonly label: string;
  readonly value: number;
}

/** The six counters of the Detected Data panel; the labels are fixed English words. */
export function rescueCounters(fileCount: number, facts: SourceFacts | undefined): readonly Counter[] {
  const disk = facts?.diskSummary;
  const sysex = facts?.sysexSummary;
  return [
    { label: 'Files', value: fileCount },
    { label: 'MIDI', value: (disk?.standardMidiFiles ?? 0) + (disk?.embeddedMidiFiles ?? 0) },
    { label: 'SEQ', value: disk?.sequenceContainers ?? 0 },
    {
      label: 'SysEx',
      value: (sysex?.readySysExFiles ?? 0) + (sysex?.voiceSoundCandidates ?? 0) + (facts?.voiceBankFiles ?? 0),
    },
    { label: 'T01', value: disk?.allDataContainers ?? 0 },
    { label: 'RAW', value: facts?.unsupported ?? 0 },
  ];
}
