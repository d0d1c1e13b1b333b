import { describe, expect, it } from 'vitest';
import type { LogMessage } from '../engine/records';
import type { Language } from '../i18n/language';
import { renderMessage } from './logLine';

const classified = (status: LogMessage | string): LogMessage => ({
  key: 'log.fileClassified',
  values: { name: 'SONG.MID', label: 'Standard MIDI File', status },
});

describe('renderMessage', () => {
  it.each<[string, Language, LogMessage, string]>([
    ['a fixed text, the same in Russian', 'ru', { text: 'Backup started in File Backup mode.' }, 'Backup started in File Backup mode.'],
    ['a keyed text without values', 'en', { key: 'selection.exportable' }, 'Exportable'],
    ['a keyed text with a text value', 'ru', { key: 'log.filesDiscovered', values: { count: '7' } }, 'Найдено файлов: 7'],
    ['a value that is itself a message', 'en', classified({ key: 'selection.exportable' }), 'SONG.MID — Standard MIDI File — Exportable'],
    ['a nested message in Russian', 'ru', classified({ key: 'selection.preserveRaw' }), 'SONG.MID — Standard MIDI File — Сохраняется как RAW'],
    ['a value that looks like a placeholder is not filled again', 'en', classified('{name}'), 'SONG.MID — Standard MIDI File — {name}'],
  ])('%s', (_case, language, message, expected) => {
    expect(renderMessage(language, message)).toBe(expected);
  });
});
