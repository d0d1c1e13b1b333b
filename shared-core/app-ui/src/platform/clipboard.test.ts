// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { copyText } from './clipboard';

afterEach(() => vi.restoreAllMocks());

type WriteText = ((value: string) => Promise<void>) | undefined;

/** A window whose clipboard API and copy command answer as given. */
function scopeWith(writeText: WriteText, copyCommand: boolean): Window {
  const clipboard = writeText ? { writeText } : undefined;
  Object.defineProperty(window.navigator, 'clipboard', { value: clipboard, configurable: true });
  document.execCommand = vi.fn(() => copyCommand);
  return window;
}

describe('copyText', () => {
  it.each<[string, WriteText, boolean, 'resolves' | 'rejects']>([
    ['the clipboard API takes it', async () => undefined, false, 'resolves'],
    ['the API is denied, the copy command takes it', () => Promise.reject(new Error('denied')), true, 'resolves'],
    ['there is no API, the copy command takes it', undefined, true, 'resolves'],
    ['the API is denied and the copy command refuses', () => Promise.reject(new Error('denied')), false, 'rejects'],
    ['there is no API and the copy command refuses', undefined, false, 'rejects'],
  ])('when %s', async (_case, writeText, copyCommand, outcome) => {
    const scope = scopeWith(writeText, copyCommand);
    const copying = copyText('log text', scope);
    if (outcome === 'resolves') await expect(copying).resolves.toBeUndefined();
    else await expect(copying).rejects.toThrow('The browser refused to copy the log.');
    expect(document.querySelector('textarea')).toBeNull();
  });
});
