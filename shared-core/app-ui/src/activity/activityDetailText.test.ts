import { describe, expect, it } from 'vitest';
import { activityDetailText } from './activityDetailText';
import { beginActivity, type ActivityProgress } from './activityState';

const thirtyTwo = 'ABCDEFGHIJKLMNOPQRSTUVWXYZ012345';

describe('activityDetailText', () => {
  it.each<[string, ActivityProgress, string]>([
    ['a detail of 32 characters whole', { detail: thirtyTwo }, thirtyTwo],
    ['a detail of 33 characters cut to 29 and an ellipsis', { detail: `${thirtyTwo}6` }, 'ABCDEFGHIJKLMNOPQRSTUVWXYZ012...'],
    ['a detail before the counts', { detail: 'MOCK_DISK', current: 1, total: 2 }, 'MOCK_DISK'],
    ['the counts when the detail is empty', { detail: '', current: 3, total: 12 }, '3 / 12'],
    ['zero counts', { current: 0, total: 0 }, '0 / 0'],
    ['a total alone from zero', { total: 48 }, '0 / 48'],
    ['nothing for a current alone', { current: 5 }, ''],
    ['nothing without detail or counts', {}, ''],
    ['whole characters when cutting past the basic plane', { detail: '🎹'.repeat(33) }, `${'🎹'.repeat(29)}...`],
  ])('shows %s', (_case, progress, expected) => {
    expect(activityDetailText(beginActivity('scanningDisk', 1, progress))).toBe(expected);
  });
});
