import { describe, expect, it } from 'vitest';
import { INITIAL_DEFAULT_OUTPUT_FOLDER, outputDisplay } from './outputDisplay';

const remembered = { label: 'D:\\Backups', savedAt: '' };

describe('outputDisplay', () => {
  it.each([
    ['the chosen folder first', '/home/a/Out', remembered, '/home/b/Exports', '/home/a/Out'],
    ['the remembered folder, marked', undefined, remembered, '/home/b/Exports', 'D:\\Backups (last)'],
    ['an empty choice as no choice', '', remembered, '/home/b/Exports', 'D:\\Backups (last)'],
    ['the host default', undefined, undefined, '/home/b/Exports', '/home/b/Exports'],
    ['the fixed default before the host answers', undefined, undefined, INITIAL_DEFAULT_OUTPUT_FOLDER, '~/Documents/Vexmoor/Exports'],
  ])('shows %s', (_case, chosen, last, fallback, expected) => {
    expect(outputDisplay(chosen, last, fallback)).toBe(expected);
  });
});
