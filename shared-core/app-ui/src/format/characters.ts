/** Counts and cuts by code point, so a cut never splits a character outside the basic plane in half. */
export function characterCount(value: string): number {
  return Array.from(value).length;
}

export function firstCharacters(value: string, count: number): string {
  return Array.from(value).slice(0, count).join('');
}
