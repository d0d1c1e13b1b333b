import { describe, expect, it } from 'vitest';
import {
  beginActivity,
  completeActivity,
  failActivity,
  idleActivity,
  updateActivity,
  type ActivityState,
} from './activityState';

const running: ActivityState = beginActivity('creatingPackage', 4, { current: 2, total: 9, detail: 'T01' });

describe('activity transitions', () => {
  it('start idle with token 0 unless told otherwise', () => {
    expect(idleActivity()).toEqual({ operation: 'idle', busy: false, token: 0 });
    expect(idleActivity(6).token).toBe(6);
  });

  it('begin a run with exactly the given fields', () => {
    expect(beginActivity('scanningDisk', 3, { total: 48 })).toEqual({
      operation: 'scanningDisk',
      busy: true,
      token: 3,
      total: 48,
    });
  });

  it.each<[string, ActivityState, number]>([
    ['another token', running, 3],
    ['a run that has ended', completeActivity(running, 'packageCreated'), 4],
    ['a run that has failed', failActivity(running, 'disk full'), 4],
  ])('ignore a progress update from %s', (_case, state, token) => {
    expect(updateActivity(state, token, { current: 5, operation: 'copyingFiles' })).toBe(state);
  });

  it('lay a progress patch over the busy state of the same run', () => {
    expect(updateActivity(running, 4, { operation: 'copyingFiles', current: 5 })).toEqual({
      ...running,
      operation: 'copyingFiles',
      current: 5,
    });
  });

  it('complete a run keeping the progress fields the patch does not replace', () => {
    expect(completeActivity(running, 'backupComplete', { current: 9 })).toEqual({
      operation: 'complete',
      busy: false,
      token: 4,
      current: 9,
      total: 9,
      detail: 'T01',
      completion: 'backupComplete',
    });
  });

  it('fail a run keeping its progress fields', () => {
    expect(failActivity(running, 'disk full')).toEqual({
      operation: 'error',
      busy: false,
      token: 4,
      current: 2,
      total: 9,
      detail: 'T01',
      error: 'disk full',
    });
  });

  it('carry only the outcome that ended the run', () => {
    const failedThenCompleted = completeActivity(failActivity(running, 'x'), 'done');
    const completedThenFailed = failActivity(completeActivity(running, 'done'), 'x');
    expect(failedThenCompleted).not.toHaveProperty('error');
    expect(completedThenFailed).not.toHaveProperty('completion');
  });
});
