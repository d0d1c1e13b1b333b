// Two packages of the same source made a moment apart, by the page and by the command line, differ only
// in their moments and their folder's name and place.

// The package folder's name is made from the time; its place is the output folder each was given.
function withoutVariableParts(text: string, packagePaths: readonly string[]): string {
  let result = text;
  for (const path of packagePaths) result = result.split(path).join('<package path>');
  return result
    .replace(/\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d(\.\d+)?Z/g, '<iso time>')
    .replace(/\[\d\d:\d\d:\d\d\]/g, '[<clock>]')
    .replace(/Vexmoor_\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d(_\d+)?/g, '<package folder>');
}

export interface PackageDifference {
  readonly path: string;
  readonly mine?: string;
  readonly theirs?: string;
}

/**
 * What differs between two packages beyond their moments and names: files only one has, and files whose
 * bytes differ once times and package paths are set aside (binary files must match byte for byte).
 */
export function packageDifferences(
  mine: ReadonlyMap<string, Buffer>,
  theirs: ReadonlyMap<string, Buffer>,
  packagePaths: readonly string[],
): PackageDifference[] {
  const differences: PackageDifference[] = [];
  const decoder = new TextDecoder('utf-8', { fatal: true });
  const paths = [...new Set([...mine.keys(), ...theirs.keys()])].sort();
  for (const path of paths) {
    const a = mine.get(path);
    const b = theirs.get(path);
    if (!a || !b) {
      differences.push({ path, ...(a ? { mine: 'present' } : { theirs: 'present' }) });
      continue;
    }
    if (a.equals(b)) continue;
    let textA: string;
    let textB: string;
    try {
      textA = withoutVariableParts(decoder.decode(a), packagePaths);
      textB = withoutVariableParts(decoder.decode(b), packagePaths);
    } catch {
      differences.push({ path, mine: `${a.length} bytes`, theirs: `${b.length} bytes` });
      continue;
    }
    if (textA !== textB) differences.push({ path, mine: textA, theirs: textB });
  }
  return differences;
}
