import { characterCount, firstCharacters } from '../format/characters';
import type { ActivityState } from './activityState';

const DETAIL_LIMIT = 32;
const ELLIPSIS = '...';

export function activityDetailText(state: ActivityState): string {
  const { detail, current, total } = state;
  if (detail) {
    return characterCount(detail) > DETAIL_LIMIT
      ? firstCharacters(detail, DETAIL_LIMIT - ELLIPSIS.length) + ELLIPSIS
      : detail;
  }
  if (current !== undefined && total !== undefined) return `${current} / ${total}`;
  if (total !== undefined) return `0 / ${total}`;
  return '';
}
