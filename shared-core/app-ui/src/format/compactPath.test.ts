import { describe, expect, it } from 'vitest';
import { compactPath } from './compactPath';

describe('compactPath', () => {
  it.each([
    ['a short label unchanged', 'MOCK_DISK', 'MOCK_DISK'],
    ['38 characters unchanged', 'abcdefghij/abcdefghij/abcdefghij/abcde', 'abcdefghij/abcdefghij/abcdefghij/abcde'],
    ['a 40-character path to its last three segments', '/home/user/disks/sy77/backup/T1/SONG.T01', '.../backup/T1/SONG.T01'],
    ['a 40-character path of only backslashes to 35 characters', 'C:\\Users\\someones\\floppies\\sy77\\SONG.T01', 'C:\\Users\\someones\\floppies\\sy77\\SON...'],
    ['a long path of three segments to 35 characters', 'first-folder-name/second-folder/SONG.T01', 'first-folder-name/second-folder/SON...'],
    ['a long path of four segments to its last three', 'first-folder/second-folder/third/SONG01.T01', '.../second-folder/third/SONG01.T01'],
    ['the empty text unchanged', '', ''],
  ])('gives %s', (_case, value, expected) => {
    expect(compactPath(value)).toBe(expected);
  });
});
