import { describe, expect, it } from 'vitest';
import { textTables } from './textTables';

const { en, ru } = textTables;

function placeholders(value: string): string[] {
  return [...value.matchAll(/\{(\w+)\}/g)].map((match) => match[1] ?? '').sort();
}

describe('text tables', () => {
  it('hold the same 278 keys in the same order', () => {
    expect(Object.keys(en)).toHaveLength(278);
    expect(Object.keys(ru)).toEqual(Object.keys(en));
  });

  it('hold only texts', () => {
    for (const table of [en, ru]) {
      for (const value of Object.values(table)) expect(typeof value).toBe('string');
    }
  });

  it('use the same placeholders per key in both languages', () => {
    const mismatched = Object.keys(en).filter(
      (key) => placeholders(en[key] ?? '').join() !== placeholders(ru[key] ?? '').join(),
    );
    expect(mismatched).toEqual([]);
  });

  it('use placeholders only in the keys that are filled with values', () => {
    const withPlaceholders = Object.fromEntries(
      Object.entries(en)
        .filter(([, value]) => placeholders(value).length > 0)
        .map(([key, value]) => [key, [...new Set(placeholders(value))]]),
    );
    expect(withPlaceholders).toEqual({
      'lcd.fileCount': ['count'],
      'lcd.filesExported': ['count'],
      'log.defaultOutputFolder': ['button', 'path'],
      'log.mockDiskReady': ['button'],
      'log.copyFailed': ['reason'],
      'error.pickOutputAgain': ['path'],
      'error.hostNoPath': ['command'],
      'error.engineNotLoaded': ['reason'],
      'boot.version': ['version'],
      'boot.build': ['build'],
      'report.saved': ['path'],
      'report.saveFailed': ['reason'],
      'log.sourceFolderSelected': ['label'],
      'log.sourceImageSelected': ['label'],
      'log.sourceMockSelected': ['label'],
      'log.filesDiscovered': ['count'],
      'log.imageVolumeRead': ['count', 'label'],
      'log.imageFileDamaged': ['damage', 'path'],
      'log.imageFileRecovered': ['path'],
      'log.fileClassifiedUnsupported': ['name'],
      'log.fileClassified': ['label', 'name', 'status'],
      'log.scanningFiles': ['count'],
      'log.scanCompleteSummary': ['midi', 'sequence', 'sysex', 'unknown'],
      'log.sysexVoiceSoundCandidates': ['count'],
      'log.reportGenerationFailed': ['reason'],
      'log.saveFailed': ['reason'],
      'log.saved': ['path'],
      'image.started': ['count', 'format'],
      'image.placed': ['path', 'shortName'],
      'image.saved': ['path'],
      'image.failed': ['reason'],
    });
  });

  it('leave a Russian text empty only where the English one is empty', () => {
    const emptyRussian = Object.keys(en).filter((key) => ru[key] === '' && en[key] !== '');
    expect(emptyRussian).toEqual([]);
  });

  // Technical words stay in Latin letters: a Russian text must keep every one its English text has.
  it.each([
    ['SysEx', /sysex/i],
    ['MIDI', /\bMIDI\b/],
    ['KSEQ', /KSEQ/],
    ['RAW', /\braw\b/i],
    ['Voice/Sound', /Voice\/Sound/],
    ['ALL DATA', /all data/i],
  ])('keep %s in Latin letters in Russian', (_word, pattern) => {
    const lost = Object.keys(en).filter(
      (key) => pattern.test(en[key] ?? '') && !pattern.test(ru[key] ?? ''),
    );
    expect(lost).toEqual([]);
  });

  it.each([
    ['lcd.title', 'VEXMOOR'],
    ['lcd.fileCount', '{count} ФАЙЛ.'],
    ['lcd.activity.noValidSysex', 'ВАЛИДНЫЙ SYSEX НЕ НАЙДЕН'],
    ['source.rawImage', 'RAW IMG'],
    ['source.workflowHint', '1 Источник → 2 Куда сохранить → 3 Копия или экспорт'],
    [
      'log.scanCompleteSummary',
      'Сканирование завершено: кандидатов секвенсорных данных: {sequence}, MIDI-файлов: {midi}, SysEx-файлов: {sysex}, неизвестных: {unknown}.',
    ],
    ['language.english', 'EN'],
    ['language.russian', 'RU'],
  ])('give %s its fixed Russian text', (key, expected) => {
    expect(ru[key]).toBe(expected);
  });

  it.each([
    ['source.workflowHint', '1 Select Source → 2 Choose Destination → 3 Backup or Export'],
    ['log.fileClassified', '{name} — {label} — {status}'],
    ['boot.systemCheck', 'SYSTEM CHECK...'],
    ['info.license1', ''],
  ])('give %s its exact English text', (key, expected) => {
    expect(en[key]).toBe(expected);
  });
});
