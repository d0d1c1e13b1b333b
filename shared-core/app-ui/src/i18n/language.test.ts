import { describe, expect, it } from 'vitest';
import { LANGUAGE_STORAGE_KEY, pickLanguage, storeLanguage } from './language';

describe('pickLanguage', () => {
  it.each([
    [null, 'ru-RU', 'ru'],
    [null, 'ru', 'ru'],
    [null, 'RU', 'ru'],
    [null, 'en-GB', 'en'],
    [null, 'de-DE', 'en'],
    [null, undefined, 'en'],
    ['ru', 'en-US', 'ru'],
    ['en', 'ru-RU', 'en'],
    ['fr', 'ru-RU', 'ru'],
    ['fr', 'de-DE', 'en'],
    ['RU', 'en-US', 'en'],
    ['', 'ru-RU', 'ru'],
  ])('stored %j with platform %j gives %s', (stored, platform, expected) => {
    expect(pickLanguage(stored, platform)).toBe(expected);
  });
});

describe('storeLanguage', () => {
  it('writes the choice where pickLanguage reads it', () => {
    const stored = new Map<string, string>();
    storeLanguage({ getItem: (key) => stored.get(key) ?? null, setItem: (key, value) => stored.set(key, value) }, 'ru');
    expect(pickLanguage(stored.get(LANGUAGE_STORAGE_KEY), 'en-US')).toBe('ru');
    expect(stored.get('vexmoor.language')).toBe('ru');
  });
});
