import { describe, expect, it, vi } from 'vitest';
import type { Language } from './language';
import { text, type TextValues } from './text';

describe('text', () => {
  it.each<[string, Language, string, TextValues | undefined, string]>([
    ['English', 'en', 'lcd.title', undefined, 'VEXMOOR'],
    ['Russian', 'ru', 'lcd.noSource', undefined, 'ИСТОЧНИК НЕ ВЫБРАН'],
    ['a count in English', 'en', 'lcd.fileCount', { count: 7 }, '7 FILES'],
    ['a count in Russian', 'ru', 'lcd.fileCount', { count: 7 }, '7 ФАЙЛ.'],
    [
      'three placeholders',
      'en',
      'log.fileClassified',
      { name: 'T01', label: 'Yamaha SY All Data', status: 'Preserve raw' },
      'T01 — Yamaha SY All Data — Preserve raw',
    ],
    ['a placeholder without a value stays', 'en', 'log.fileClassified', { name: 'A' }, 'A — {label} — {status}'],
    ['a value without a placeholder is ignored', 'en', 'lcd.title', { count: 3 }, 'VEXMOOR'],
    ['a zero is written, not dropped', 'en', 'log.filesDiscovered', { count: 0 }, 'Files discovered: 0'],
    ['a value that looks like a placeholder is not filled again', 'en', 'log.fileClassified',
      { name: '{label}', label: 'L', status: 'S' }, '{label} — L — S'],
    ['replacement patterns in a value stay literal', 'en', 'log.saved', { path: 'C:/$&/$1' }, 'Log saved: C:/$&/$1'],
    ['a key missing from both tables is shown itself', 'ru', 'no.such.key', undefined, 'no.such.key'],
    ['a key named like an object property is shown itself', 'en', 'constructor', undefined, 'constructor'],
    ['an empty English text stays empty', 'ru', 'info.license1', undefined, ''],
  ])('%s', (_case, language, key, values, expected) => {
    expect(text(language, key, values)).toBe(expected);
  });

  it('replaces a placeholder that occurs twice in both places', async () => {
    vi.resetModules();
    vi.doMock('./textTables', () => ({
      textTables: { en: { 'x.twice': '{name} and {name}' }, ru: {} },
    }));
    const { text: mockedText } = await import('./text');
    expect(mockedText('ru', 'x.twice', { name: 'A' })).toBe('A and A');
    vi.doUnmock('./textTables');
  });

  it('falls back to English where the Russian text is missing or empty', async () => {
    vi.resetModules();
    vi.doMock('./textTables', () => ({
      textTables: { en: { 'x.missing': 'Missing', 'x.empty': 'Empty' }, ru: { 'x.empty': '' } },
    }));
    const { text: mockedText } = await import('./text');
    expect([mockedText('ru', 'x.missing'), mockedText('ru', 'x.empty')]).toEqual(['Missing', 'Empty']);
    vi.doUnmock('./textTables');
  });
});
