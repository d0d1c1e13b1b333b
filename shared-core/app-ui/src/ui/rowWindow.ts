/** Which rows of a list of fixed-height rows to draw, and the blank height standing in for the rest. */
export interface RowWindow {
  /** Index of the first row drawn. */
  readonly first: number;
  /** One past the index of the last row drawn. */
  readonly end: number;
  /** Height of the rows left out above and below, so that the scrollbar stays true to the whole list. */
  readonly above: number;
  readonly below: number;
}

export interface RowView {
  /** How far the list's top is scrolled above the top of what shows. */
  readonly scrollTop: number;
  readonly viewportHeight: number;
  readonly rowCount: number;
  readonly rowHeight: number;
  /** Rows drawn beyond each edge of what shows, so a short scroll does not reveal a blank before the redraw. */
  readonly overscan: number;
}

export function rowWindow({ scrollTop, viewportHeight, rowCount, rowHeight, overscan }: RowView): RowWindow {
  // A list that shrank while scrolled down leaves a scroll position past its end until the browser clamps it:
  // show the last rows meanwhile, not nothing.
  const lastTop = Math.max(0, rowCount * rowHeight - viewportHeight);
  const top = Math.min(Math.max(scrollTop, 0), lastTop);
  const first = Math.max(0, Math.floor(top / rowHeight) - overscan);
  const end = Math.min(rowCount, Math.ceil((top + viewportHeight) / rowHeight) + overscan);
  return { first, end, above: first * rowHeight, below: (rowCount - end) * rowHeight };
}
