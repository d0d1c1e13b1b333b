import { isRecord, loadPartEnd, snapshotFromRecord, type BrowserSnapshot, type Fields } from './snapshot';

/** Reads the snapshot text; each reader keeps the last load it parsed. */
export type SnapshotReader = (stored: string | null, defaults: BrowserSnapshot) => BrowserSnapshot;

function parsedText(text: string): unknown {
  try {
    return JSON.parse(text) as unknown;
  } catch {
    return undefined;
  }
}

/**
 * The main window rewrites the whole snapshot for every selection or expansion, but its source and files,
 * nearly all of the text, change only with a load. This reader parses that part again only when its text
 * differs from the last one read, so the same files come back as the same array and the selection costs a
 * parse of its own few members.
 *
 * The text is cut before the last member named selectedId. When the part after the cut parses as a record
 * of its own, the cut lies between two members of the outer record (a cut inside a nested value would leave
 * its brackets unbalanced), and the two parts' members, later ones winning, are exactly the whole text's.
 * Any other text is parsed whole.
 */
export function createSnapshotReader(): SnapshotReader {
  let last: { readonly text: string; readonly members: Fields } | undefined;

  function loadPart(text: string): Fields | undefined {
    if (last?.text === text) return last.members;
    const members = parsedText(`${text}}`);
    // With no member before the cut, the whole text would be "{," and not parse.
    if (!isRecord(members) || Object.keys(members).length === 0) return undefined;
    last = { text, members };
    return members;
  }

  function recordOf(stored: string): unknown {
    const end = loadPartEnd(stored);
    if (end < 0) return parsedText(stored);
    const rest = parsedText(`{${stored.slice(end + 1)}`);
    const load = isRecord(rest) ? loadPart(stored.slice(0, end)) : undefined;
    return load && isRecord(rest) ? { ...load, ...rest } : parsedText(stored);
  }

  return (stored, defaults) => (stored === null ? defaults : snapshotFromRecord(recordOf(stored), defaults));
}
