import { describe, expect, it } from 'vitest';
import {
  advanceSpinner,
  failActivityRun,
  finishActivity,
  initialActivityHolder,
  isBusy,
  progressActivity,
  showNotice,
  startActivity,
} from './activityHolder';

describe('activity holder', () => {
  it('gives every run and notice the next token', () => {
    const first = startActivity(initialActivityHolder, 'readingSource');
    const noticed = showNotice(first.holder, 'selectSourceFirst');
    const second = startActivity(noticed, 'scanningDisk');
    expect([first.token, noticed.state.token, second.token]).toEqual([1, 2, 3]);
  });

  it('leaves a completed run untouched by a late progress update with its own token', () => {
    const { holder, token } = startActivity(initialActivityHolder, 'creatingPackage', { total: 3 });
    const finished = finishActivity(holder, token, 'packageCreated');
    expect(progressActivity(finished, token, { current: 3, operation: 'copyingFiles' })).toBe(finished);
  });

  it('lets an older run neither finish nor fail over a newer one', () => {
    const older = startActivity(initialActivityHolder, 'readingSource');
    const newer = startActivity(older.holder, 'refreshingSource');
    const ticking = advanceSpinner(newer.holder);
    expect(finishActivity(ticking, older.token, 'sourceReady')).toBe(ticking);
    expect(failActivityRun(ticking, older.token, 'gone')).toBe(ticking);
    expect(isBusy(ticking)).toBe(true);
    expect(ticking.frameCounter).toBe(1);
  });

  it('lets a notice end the display of an older run for good', () => {
    const run = startActivity(initialActivityHolder, 'readingSource');
    const noticed = showNotice(run.holder, 'selectSourceFirst');
    expect(finishActivity(noticed, run.token, 'sourceReady')).toBe(noticed);
  });

  it('finishes and fails on the token alone, also after the run stopped being busy', () => {
    const { holder, token } = startActivity(initialActivityHolder, 'writingLog');
    const failed = failActivityRun(holder, token, 'denied');
    expect(finishActivity(failed, token, 'done').state).toMatchObject({ operation: 'complete', completion: 'done' });
  });

  it('starts every run at spinner frame 0 but leaves the frame counter alone for a notice', () => {
    const ticked = advanceSpinner(advanceSpinner(startActivity(initialActivityHolder, 'decodingKxx').holder));
    expect(showNotice(ticked, 'done').frameCounter).toBe(2);
    expect(startActivity(ticked, 'decodingKxx').holder.frameCounter).toBe(0);
  });

  it('shows a notice as an outcome with no busy phase', () => {
    expect(showNotice(initialActivityHolder, 'selectSourceFirst', 'FOLDER').state).toEqual({
      operation: 'complete',
      busy: false,
      token: 1,
      detail: 'FOLDER',
      completion: 'selectSourceFirst',
    });
    expect(showNotice(initialActivityHolder, 'selectSourceFirst').state).not.toHaveProperty('detail');
  });
});
