import type { Engine } from './engine';
import type { CategoryItem } from './records';

const answered = new WeakMap<Engine, readonly CategoryItem[]>();

/**
 * The sidebar's category items while no source is loaded: the engine's items of an empty tree, each at
 * zero. Asked once per engine; the empty tree is given back at once.
 */
export function noSourceCategories(engine: Engine): readonly CategoryItem[] {
  let items = answered.get(engine);
  if (!items) {
    const empty = engine.loadSource(null, []);
    try {
      items = empty.categories();
    } finally {
      empty.dispose();
    }
    answered.set(engine, items);
  }
  return items;
}
