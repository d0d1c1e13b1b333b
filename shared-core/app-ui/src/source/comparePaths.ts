// The root collation at its default strength, as String.prototype.localeCompare orders; paths it holds
// equal fall back to code point order, so the order never depends on how the reads finished.
const rootCollator = new Intl.Collator('und');

function codePointCompare(a: string, b: string): number {
  const left = Array.from(a, (character) => character.codePointAt(0) ?? 0);
  const right = Array.from(b, (character) => character.codePointAt(0) ?? 0);
  const length = Math.min(left.length, right.length);
  for (let index = 0; index < length; index += 1) {
    const difference = (left[index] ?? 0) - (right[index] ?? 0);
    if (difference !== 0) return difference < 0 ? -1 : 1;
  }
  return Math.sign(left.length - right.length);
}

export function comparePaths(a: string, b: string): number {
  return rootCollator.compare(a, b) || codePointCompare(a, b);
}
