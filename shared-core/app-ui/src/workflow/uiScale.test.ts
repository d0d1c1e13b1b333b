import { describe, expect, it } from 'vitest';
import { memoryStorage } from '../testing/workflowHarness';
import { readUiScale, UI_SCALE_STORAGE_KEY } from './uiScale';

describe('the stored scale', () => {
  it.each([
    ['1.2', '1.2'],
    ['2', 'fit'],
    [undefined, 'fit'],
  ])('stored %s reads as %s', (stored, expected) => {
    const storage = memoryStorage(stored === undefined ? {} : { [UI_SCALE_STORAGE_KEY]: stored });
    expect(readUiScale(storage)).toBe(expected);
    expect(storage.values.get(UI_SCALE_STORAGE_KEY)).toBe(expected);
  });

  it('reads as fit when the storage refuses every write', () => {
    const refusing = {
      ...memoryStorage(),
      setItem: () => {
        throw new DOMException('quota exceeded', 'QuotaExceededError');
      },
    };
    expect(readUiScale(refusing)).toBe('fit');
  });
});
