import { describe, expect, it } from 'vitest';
import type { UiScale } from '../../workflow/uiScale';
import { fitScale, presetWindowSize, stageScale } from './stageScale';

describe('stage scale', () => {
  it.each([
    [1312, 766, 0.78],
    [1664, 964, 1],
    [3000, 2000, 1],
    [864, 964, 0.5],
    [1664, 514, 0.5],
    [10, 10, 1 / 1600],
  ])('fits a %i x %i viewport at %f', (width, height, scale) => expect(fitScale({ width, height })).toBeCloseTo(scale, 6));

  it('uses the named number for every option but fit', () => {
    const small = { width: 800, height: 600 };
    expect([stageScale('1', small), stageScale('1.2', small), stageScale('1.5', small)]).toEqual([1, 1.2, 1.5]);
    expect(stageScale('fit', small)).toBeCloseTo(736 / 1600, 6);
  });
});

describe('window presets', () => {
  it.each<[number, number, UiScale, number, number]>([
    [1920, 1040, 'fit', 1312, 766],
    [1920, 1040, '1', 1664, 964],
    [1920, 1040, '1.2', 1671, 968],
    [1920, 1040, '1.5', 1671, 968],
    [3840, 2100, '1.2', 1984, 1144],
    [3840, 2100, '1.5', 2464, 1414],
    [1366, 728, 'fit', 1116, 656],
    [1366, 728, '1', 1116, 656],
    [1366, 728, '1.5', 1116, 656],
    [600, 400, 'fit', 820, 560],
  ])('on %i x %i, %s asks for %i x %i', (screenWidth, screenHeight, scale, width, height) => {
    expect(presetWindowSize(scale, { width: screenWidth, height: screenHeight })).toEqual({ width, height });
  });

  it('takes 1600 x 900 when the screen does not tell', () => {
    expect(presetWindowSize('1', undefined)).toEqual({ width: 1422, height: 828 });
  });
});
