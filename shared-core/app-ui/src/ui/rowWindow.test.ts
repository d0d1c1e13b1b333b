import { describe, expect, it } from 'vitest';
import { rowWindow } from './rowWindow';

// Rows of 20 px in a 100 px view (five rows show), two rows of overscan either side.
const view = { viewportHeight: 100, rowHeight: 20, overscan: 2 };

describe('rowWindow', () => {
  it.each([
    // [case, scrollTop, rowCount, first, end]
    ['an empty list', 0, 0, 0, 0],
    ['a list shorter than the view', 0, 3, 0, 3],
    ['the top of a long list', 0, 100, 0, 7],
    ['the middle, on a row boundary', 1000, 100, 48, 57],
    ['the middle, part of a row showing at the top', 1010, 100, 48, 58],
    ['the very end', 1900, 100, 93, 100],
    ['a scroll position past the end after the list shrank', 1900, 10, 3, 10],
    ['a scroll position past the end of an emptied list', 1900, 0, 0, 0],
    ['a negative scroll position (elastic scrolling)', -30, 100, 0, 7],
  ])('%s', (_, scrollTop, rowCount, first, end) => {
    expect(rowWindow({ ...view, scrollTop, rowCount })).toEqual({
      first,
      end,
      above: first * 20,
      below: (rowCount - end) * 20,
    });
  });

  it('keeps the drawn rows and the blank heights together as tall as the whole list', () => {
    for (const scrollTop of [0, 7, 333, 1234, 1980]) {
      const { first, end, above, below } = rowWindow({ ...view, scrollTop, rowCount: 100 });
      expect(above + (end - first) * 20 + below).toBe(100 * 20);
    }
  });
});
