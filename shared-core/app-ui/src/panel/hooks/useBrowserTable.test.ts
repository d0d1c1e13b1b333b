// @vitest-environment jsdom
import { renderHook } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import type { LoadedSourceView } from '../../engine/engine';
import type { TableRow } from '../../engine/records';
import { useBrowserTable } from './useBrowserTable';

// a ─ a1 ─ a1x, and b; the category "top" shows the top rows only.
const CHILDREN: Record<string, readonly string[]> = { '': ['a', 'b'], a: ['a1'], a1: ['a1x'] };

function visible(category: string, expanded: ReadonlySet<string>, parent = '', depth = 0): TableRow[] {
  return (CHILDREN[parent] ?? []).flatMap((id) => {
    const hasChildren = category === 'all' && id in CHILDREN;
    const row: TableRow = {
      id,
      name: id.toUpperCase(),
      kind: 'file',
      status: '',
      depth,
      hasChildren,
      cells: { kind: '', offset: '', status: '', export: '' },
      summary: { name: id.toUpperCase(), kind: '', offset: '', size: '', status: '', export: '' },
    };
    return [row, ...(hasChildren && expanded.has(id) ? visible(category, expanded, id, depth + 1) : [])];
  });
}

/** A tree that answers its rows afresh on every call, as the engine does, and notes what it was asked. */
function countingTree() {
  const asked: string[] = [];
  const tree = {
    categories: () => [],
    tableRows: (category: string, expanded: readonly string[]) => {
      asked.push(`rows ${category}`);
      return visible(category, new Set(expanded));
    },
    tableRowsBelow: (category: string, id: string, expanded: readonly string[]) => {
      asked.push(`below ${id}`);
      const all = visible(category, new Set(expanded));
      const at = all.findIndex((row) => row.id === id);
      const end = all.findIndex((row, index) => index > at && row.depth <= all[at]!.depth);
      return all.slice(at + 1, end < 0 ? all.length : end);
    },
  } as unknown as LoadedSourceView;
  return { tree, asked };
}

const noCategories = () => [];

describe('useBrowserTable', () => {
  it('asks the tree for the whole list once, then for the rows an expand opens, and keeps the rest', () => {
    const { tree, asked } = countingTree();
    const state = (categoryFilter: string, ...expanded: string[]) => ({ loaded: tree, categoryFilter, expandedIds: new Set(expanded) });
    const { result, rerender } = renderHook((props) => useBrowserTable(props, noCategories), { initialProps: state('all') });
    const ids = () => result.current.rows.map((item) => item.row.id);

    const steps: [ReturnType<typeof state>, string[], string | undefined][] = [
      [state('all', 'a'), ['a', 'a1', 'b'], 'below a'],
      [state('all', 'a', 'a1'), ['a', 'a1', 'a1x', 'b'], 'below a1'],
      [state('all', 'a1'), ['a', 'b'], undefined],
      [state('top', 'a1'), ['a', 'b'], 'rows top'],
      [state('all', 'a', 'b'), ['a', 'a1', 'b'], 'rows all'],
    ];
    for (const [props, rows, question] of steps) {
      const before = result.current.rows;
      asked.length = 0;
      rerender(props);
      const step = [...props.expandedIds].join();
      expect(ids(), step).toEqual(rows);
      expect(asked, step).toEqual(question ? [question] : []);
      // After an expand or collapse the rows that stay are the same objects, so the table does not draw them again.
      if (!question?.startsWith('rows')) expect(result.current.rows.filter((item) => before.includes(item)).length, step).toBe(before.filter((item) => rows.includes(item.row.id)).length);
    }
  });
});
