// Two packages of the same source made a moment apart, by the page and by the command line, differ only
// in their moments, their folder's name, and the session log lines of steps only a window takes.

const SESSION_LOG = 'logs/session_log.txt';

// The package folder's name is made from the time.
function withoutMoments(text: string): string {
  return text
    .replace(/\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d(\.\d+)?Z/g, '<iso time>')
    .replace(/\[\d\d:\d\d:\d\d\]/g, '[<clock>]')
    .replace(/Vexmoor_\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d(_\d+)?/g, '<package folder>');
}

export interface PackageDifference {
  readonly path: string;
  readonly mine?: string;
  readonly theirs?: string;
}

// The page's session log without the lines of steps the command line never takes (as "[hh:mm:ss] line").
function withoutWindowLines(log: string, windowLines: readonly string[]): string {
  return log
    .split('\n')
    .filter((line) => !windowLines.includes(line.replace(/^\[\d\d:\d\d:\d\d\] /, '')))
    .join('\n');
}

/**
 * What differs between the page's package and the command line's beyond their moments and names: files
 * only one has, and files whose bytes differ once times are set aside (binary files must match byte for
 * byte). `windowLines` are the page's own log lines for steps only a window takes, such as choosing the
 * output folder; they are left out of its session log.
 */
export function packageDifferences(
  mine: ReadonlyMap<string, Buffer>,
  theirs: ReadonlyMap<string, Buffer>,
  windowLines: readonly string[],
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
      const page = decoder.decode(a);
      textA = withoutMoments(path === SESSION_LOG ? withoutWindowLines(page, windowLines) : page);
      textB = withoutMoments(decoder.decode(b));
    } catch {
      differences.push({ path, mine: `${a.length} bytes`, theirs: `${b.length} bytes` });
      continue;
    }
    if (textA !== textB) differences.push({ path, mine: textA, theirs: textB });
  }
  return differences;
}
