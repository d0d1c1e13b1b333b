import type { CategoryItem } from '../../engine/records';

export interface Chip {
  readonly key: string;
  readonly text: string;
  readonly active: boolean;
}

/** The first five categories as status chips; "all" and empty categories are never lit. */
export function categoryChips(items: readonly CategoryItem[]): readonly Chip[] {
  return items.slice(0, 5).map((item) => ({
    key: item.key,
    text: `${item.label} ${item.count}`,
    active: item.key !== 'all' && item.count !== '0',
  }));
}

export function categoryTooltip(item: CategoryItem): string {
  return `${item.label}: ${item.count}`;
}
