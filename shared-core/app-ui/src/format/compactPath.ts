import { characterCount, firstCharacters } from './characters';

const LIMIT = 38;
const HEAD_LENGTH = 35;

/** A path or label short enough for the LCD and the panels, keeping its last three "/" segments. */
export function compactPath(value: string): string {
  if (characterCount(value) <= LIMIT) return value;
  const tail = value.split('/').slice(-3).join('/');
  if (tail.length < value.length) return `.../${tail}`;
  return `${firstCharacters(value, HEAD_LENGTH)}...`;
}
