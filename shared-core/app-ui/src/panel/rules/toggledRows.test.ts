import { describe, expect, it } from 'vitest';
import { toggledRows, type ShownRow } from './toggledRows';

// a ─ a1 ─ a1x
//   └ a2
// b ─ b1 ─ b1x
// c
const TREE: Record<string, readonly string[]> = { '': ['a', 'b', 'c'], a: ['a1', 'a2'], a1: ['a1x'], b: ['b1'], b1: ['b1x'] };

type Row = ShownRow;

// One object per node, as a tree's answers are kept: a row that stays must stay the same object.
const ROWS = new Map<string, Row>();
function rowOf(id: string, depth: number): Row {
  if (!ROWS.has(id)) ROWS.set(id, { row: { id, depth } });
  return ROWS.get(id)!;
}

/** The shown rows the long way: depth first, a node's children while it is open. */
function shown(expanded: ReadonlySet<string>, parent = '', depth = 0): Row[] {
  return (TREE[parent] ?? []).flatMap((id) => [rowOf(id, depth), ...(expanded.has(id) ? shown(expanded, id, depth + 1) : [])]);
}

const below = (expanded: ReadonlySet<string>) => (id: string) => {
  const depth = shown(expanded).find((item) => item.row.id === id)!.row.depth;
  return expanded.has(id) ? shown(expanded, id, depth + 1) : [];
};

describe('toggledRows', () => {
  it.each<[string, string[], string[]]>([
    ['opening a top row', [], ['a']],
    ['opening a row inside an open one', ['a'], ['a', 'a1']],
    ['opening the last row of the list', ['a', 'b'], ['a', 'b', 'b1']],
    ['closing a top row with an open row inside', ['a', 'a1', 'b'], ['a1', 'b']],
    ['closing a row inside an open one', ['a', 'a1'], ['a']],
    ['closing the last open row of the list', ['b', 'b1'], ['b']],
  ])('%s gives the rows the whole list would', (_, beforeIds, afterIds) => {
    const [before, after] = [new Set(beforeIds), new Set(afterIds)];
    const rows = toggledRows(shown(before), before, after, below(after));
    expect(rows?.map((item) => item.row.id)).toEqual(shown(after).map((item) => item.row.id));
    // Rows that stay are the very same objects, so the table does not draw them again.
    for (const item of shown(before)) if (rows!.some((kept) => kept.row.id === item.row.id)) expect(rows).toContain(item);
  });

  it('asks for the rows below only the row opened, and for nothing when closing', () => {
    const asked: string[] = [];
    const ask = (expanded: ReadonlySet<string>) => (id: string) => (asked.push(id), below(expanded)(id));
    toggledRows(shown(new Set()), new Set(), new Set(['b']), ask(new Set(['b'])));
    toggledRows(shown(new Set(['b'])), new Set(['b']), new Set(), ask(new Set()));
    expect(asked).toEqual(['b']);
  });

  it.each<[string, string[], string[]]>([
    ['nothing changed', ['a'], ['a']],
    ['a row inside a closed one was opened', ['b'], ['b', 'a1']],
    ['a row inside a closed one was closed', ['b', 'a1'], ['b']],
  ])('keeps the same list when %s', (_, beforeIds, afterIds) => {
    const before = shown(new Set(beforeIds));
    expect(toggledRows(before, new Set(beforeIds), new Set(afterIds), () => [rowOf('unexpected', 1)])).toBe(before);
  });

  it('leaves it to the whole list when more than one row changed', () => {
    expect(toggledRows(shown(new Set()), new Set(), new Set(['a', 'b']), below(new Set(['a', 'b'])))).toBeUndefined();
    expect(toggledRows(shown(new Set(['a'])), new Set(['a']), new Set(['b']), below(new Set(['b'])))).toBeUndefined();
  });

  it('leaves it to the whole list when the row toggled shows twice', () => {
    const twice = [rowOf('a', 0), rowOf('c', 0), rowOf('a', 0)];
    expect(toggledRows(twice, new Set(), new Set(['a']), below(new Set(['a'])))).toBeUndefined();
  });
});
