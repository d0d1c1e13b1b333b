/** What a table row needs to be found and to have its subtree told apart: rows below a node are deeper. */
export interface ShownRow {
  readonly row: { readonly id: string; readonly depth: number };
}

/**
 * The rows shown after one node was opened or closed, from the rows shown before: an opened node gets the
 * rows the tree gives below it, a closed one loses the deeper rows that follow it. Every other row is kept
 * as it was, so the table draws only what changed. Undefined when the change is not one toggle of a node
 * shown once: the caller then asks for the whole list.
 */
export function toggledRows<Row extends ShownRow>(
  before: readonly Row[],
  expandedBefore: ReadonlySet<string>,
  expandedAfter: ReadonlySet<string>,
  rowsBelow: (id: string) => readonly Row[],
): readonly Row[] | undefined {
  const changed = [...expandedAfter].filter((id) => !expandedBefore.has(id));
  changed.push(...[...expandedBefore].filter((id) => !expandedAfter.has(id)));
  if (changed.length === 0) return before;
  if (changed.length > 1) return undefined;
  const id = changed[0]!;
  const at = before.findIndex((item) => item.row.id === id);
  // A node inside a closed one: nothing shown changes.
  if (at < 0) return before;
  if (before.findIndex((item, index) => index > at && item.row.id === id) >= 0) return undefined;
  const depth = before[at]!.row.depth;
  let end = at + 1;
  while (end < before.length && before[end]!.row.depth > depth) end += 1;
  const below = expandedAfter.has(id) ? rowsBelow(id) : [];
  return [...before.slice(0, at + 1), ...below, ...before.slice(end)];
}
