import { useLayoutEffect, useState, type RefObject } from 'react';
import { rowWindow, type RowWindow } from './rowWindow';

const OVERSCAN = 8;

interface Viewport {
  readonly scrollTop: number;
  readonly height: number;
}

/** The element whose scrolling moves `element`: itself, or the nearest ancestor that scrolls. */
function scrollerOf(element: HTMLElement): HTMLElement | null {
  for (let at: HTMLElement | null = element; at; at = at.parentElement) {
    if (/auto|scroll/.test(getComputedStyle(at).overflowY)) return at;
  }
  return null;
}

/** How far `rows` is scrolled above the top of what `scroller` shows, and how tall that is, in layout pixels. */
function measure(rows: HTMLElement, scroller: HTMLElement | null): Viewport {
  if (!scroller) return { scrollTop: -rows.getBoundingClientRect().top, height: window.innerHeight };
  if (scroller === rows) return { scrollTop: rows.scrollTop, height: rows.clientHeight };
  // The front panel may be scaled with a transform: the boxes' screen distance is brought back to layout pixels.
  const box = scroller.getBoundingClientRect();
  const scale = scroller.offsetHeight > 0 ? box.height / scroller.offsetHeight : 1;
  const rowsBelowTop = (rows.getBoundingClientRect().top - box.top) / scale - scroller.clientTop;
  return { scrollTop: -rowsBelowTop, height: scroller.clientHeight };
}

/**
 * The rows of `rowCount` fixed-height rows inside `rowsRef` that the scrolled view shows, plus a few either
 * side. Until laid out (height 0), the window's height stands in for the view's.
 */
export function useRowWindow(rowsRef: RefObject<HTMLElement | null>, rowCount: number, rowHeight: number): RowWindow {
  const [viewport, setViewport] = useState<Viewport>({ scrollTop: 0, height: 0 });
  useLayoutEffect(() => {
    const rows = rowsRef.current;
    if (!rows) return undefined;
    const scroller = scrollerOf(rows);
    const update = () =>
      setViewport((before) => {
        const after = measure(rows, scroller);
        return after.scrollTop === before.scrollTop && after.height === before.height ? before : after;
      });
    update();
    const scrolled: HTMLElement | Window = scroller ?? window;
    scrolled.addEventListener('scroll', update, { passive: true });
    // Tab onto the last row drawn scrolls it into view; the scroll event comes a frame later, too late for a
    // quick next Tab, so focus redraws at once and the rows after it are there to go on to.
    rows.addEventListener('focusin', update);
    window.addEventListener('resize', update);
    return () => {
      scrolled.removeEventListener('scroll', update);
      rows.removeEventListener('focusin', update);
      window.removeEventListener('resize', update);
    };
  }, [rowsRef]);
  const viewportHeight = viewport.height > 0 ? viewport.height : window.innerHeight;
  return rowWindow({ scrollTop: viewport.scrollTop, viewportHeight, rowCount, rowHeight, overscan: OVERSCAN });
}
