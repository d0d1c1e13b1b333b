import { describe, expect, it } from 'vitest';
import { detachedAddress, isDetachedStart } from './detachedWindow';

describe('the detached address', () => {
  it.each([
    ['http:', 'http://localhost:5173', '/', 'http://localhost:5173/?browser=detached'],
    ['https:', 'https://example.org', '/vexmoor/index.html', 'https://example.org/vexmoor/index.html?browser=detached'],
    ['vexmoor:', 'null', '/index.html', 'index.html?browser=detached'],
    ['file:', 'null', '/home/u/dist/index.html', 'index.html?browser=detached'],
  ])('for a page served over %s at %s%s is %s', (protocol, origin, pathname, expected) => {
    expect(detachedAddress({ protocol, origin, pathname })).toBe(expected);
  });
});

describe('the start test', () => {
  it.each([
    ['?browser=detached', true],
    ['?lang=ru&browser=detached', true],
    ['', false],
    ['?browser=main', false],
    ['?browser=Detached', false],
    ['?browser', false],
  ])('takes %j as detached: %s', (search, expected) => {
    expect(isDetachedStart(search)).toBe(expected);
  });
});
