import { describe, expect, it } from 'vitest';
import { browserHeaderActions } from './headerActions';

describe('the browser panel’s header actions', () => {
  it.each([
    [false, ['DETACH']],
    [true, ['FOCUS BROWSER', 'DOCK']],
  ])('read, when detached is %s, %j', (detached, labels) => {
    const actions = browserHeaderActions(detached);
    expect(actions.map((action) => action.label)).toEqual(labels);
    expect(actions.map((action) => action.tooltip)).toEqual(
      ['Open browser in separate window', 'Dock browser back into main window'].slice(0, labels.length),
    );
  });
});
