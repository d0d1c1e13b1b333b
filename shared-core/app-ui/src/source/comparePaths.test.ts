import { describe, expect, it } from 'vitest';
import { comparePaths } from './comparePaths';

describe('comparePaths', () => {
  it('orders by the root collation, not by bytes', () => {
    expect(['MYDISK/C.T01', 'MYDISK/b.T01', 'MYDISK/a.T01'].sort(comparePaths)).toEqual([
      'MYDISK/a.T01',
      'MYDISK/b.T01',
      'MYDISK/C.T01',
    ]);
  });

  it('breaks a tie of canonically equal paths by code point, so the order is total', () => {
    const decomposed = 'D/e\u0301.T01';
    const composed = 'D/\u00e9.T01';
    expect([composed, decomposed].sort(comparePaths)).toEqual([decomposed, composed]);
    expect([decomposed, composed].sort(comparePaths)).toEqual([decomposed, composed]);
    expect(comparePaths(composed, composed)).toBe(0);
  });
});
