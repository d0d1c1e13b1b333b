import { describe, expect, it } from 'vitest';
import { mapInSlices, runsOf } from './slices';

describe('runsOf', () => {
  it.each([
    ['none', [], 4, []],
    ['texts that fit together', ['ab', 'c', 'd'], 4, [['ab', 'c', 'd']]],
    ['a run closed before it would grow past the size', ['ab', 'cd', 'e'], 4, [['ab', 'cd'], ['e']]],
    ['a text longer than the size, alone in its run', ['a', 'bcdefg', 'h'], 4, [['a'], ['bcdefg'], ['h']]],
  ])('%s', (_case, texts, size, runs) => {
    expect(runsOf(texts, size)).toEqual(runs);
  });
});

describe('mapInSlices', () => {
  it('maps every item in order, with its index', async () => {
    expect(await mapInSlices(['a', 'b', 'c'], (item, index) => `${index}${item}`, () => true)).toEqual(['0a', '1b', '2c']);
  });

  it('stops after a yield once the results are no longer wanted', async () => {
    const seen: number[] = [];
    let wanted = true;
    const mapped = mapInSlices([1, 2, 3], (item) => {
      seen.push(item);
      // The slice runs out: the next item waits for the next task.
      const until = performance.now() + 20;
      while (performance.now() < until);
      wanted = false;
      return item;
    }, () => wanted);
    expect(await mapped).toBeUndefined();
    expect(seen).toEqual([1]);
  });
});
