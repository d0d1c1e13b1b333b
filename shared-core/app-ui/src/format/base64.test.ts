import { describe, expect, it } from 'vitest';
import { base64Of } from './base64';

const EVERY_BYTE =
  'AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8gISIjJCUmJygpKissLS4vMDEyMzQ1Njc4OTo7PD0+P0BBQkNERUZHSElKS0xNTk9Q' +
  'UVJTVFVWV1hZWltcXV5fYGFiY2RlZmdoaWprbG1ub3BxcnN0dXZ3eHl6e3x9fn+AgYKDhIWGh4iJiouMjY6PkJGSk5SVlpeYmZqbnJ2en6ChoqOk' +
  'paanqKmqq6ytrq+wsbKztLW2t7i5uru8vb6/wMHCw8TFxsfIycrLzM3Oz9DR0tPU1dbX2Nna29zd3t/g4eLj5OXm5+jp6uvs7e7v8PHy8/T19vf4' +
  '+fr7/P3+/w==';

describe('base64Of', () => {
  it.each([
    ['no bytes', [], ''],
    ['one byte, padded twice', [0xff], '/w=='],
    ['two bytes, padded once', [0xfb, 0xff], '+/8='],
    ['every byte value', Array.from({ length: 256 }, (_, i) => i), EVERY_BYTE],
  ])('encodes %s', (_case, bytes, text) => {
    expect(base64Of(Uint8Array.from(bytes))).toBe(text);
  });

  it('encodes more than one chunk whole, in order', () => {
    const bytes = Uint8Array.from({ length: 0x8000 * 2 + 5 }, (_, i) => (i * 151 + (i >> 8)) & 255);
    const text = base64Of(bytes);
    expect(text).toHaveLength(Math.ceil(bytes.length / 3) * 4);
    expect(atob(text)).toBe(Array.from(bytes, (byte) => String.fromCharCode(byte)).join(''));
  });

  it('uses the web view’s own encoder where the bytes have one', () => {
    const bytes = Object.assign(new Uint8Array([1, 2, 3]), { toBase64: () => 'own' });
    expect(base64Of(bytes)).toBe('own');
  });
});
