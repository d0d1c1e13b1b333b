import { describe, expect, it } from 'vitest';
import { mapInSlices, runsOf, SLICE_MS, timeSlices } from './slices';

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

describe('time slices', () => {
  // A clock that moves only when a step says so; `asked` counts the yields, since only a yield asks.
  const clocked = (wanted: () => boolean = () => true) => {
    let time = 0;
    let asked = 0;
    const slices = timeSlices(
      () => (asked++, wanted()),
      () => time,
    );
    return { slices, spend: (ms: number) => (time += ms), yields: () => asked };
  };

  it('maps every item in order, with its index, in one slice while the slice lasts', async () => {
    const clock = clocked(() => false);
    const mapped = await mapInSlices(['a', 'b', 'c'], (item, index) => (clock.spend(SLICE_MS / 4), `${index}${item}`), clock.slices);
    // Never yielded, so never asked: the unwanted answer was not heard.
    expect(mapped).toEqual(['0a', '1b', '2c']);
    expect(clock.yields()).toBe(0);
  });

  it('yields once a slice has had its time, and begins a new slice after it', async () => {
    const clock = clocked();
    const mapped = await mapInSlices([1, 2, 3, 4, 5, 6], (item) => (clock.spend(SLICE_MS / 2), item), clock.slices);
    expect(mapped).toEqual([1, 2, 3, 4, 5, 6]);
    expect(clock.yields()).toBe(3);
  });

  it('stops at a yield once the work is no longer wanted, and stays stopped', async () => {
    const seen: number[] = [];
    let wanted = true;
    const clock = clocked(() => wanted);
    const mapped = mapInSlices([1, 2, 3], (item) => {
      seen.push(item);
      clock.spend(SLICE_MS);
      wanted = false;
      return item;
    }, clock.slices);
    expect(await mapped).toBeUndefined();
    expect(seen).toEqual([1]);
    // A later step in the same work, early in a fresh slice, hears it too.
    wanted = true;
    expect(await clock.slices.breathe()).toBe(false);
  });
});
