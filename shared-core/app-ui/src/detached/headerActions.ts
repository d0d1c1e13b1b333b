/** The main window's controls in the title strip of the DATA page's browser panel. */
export interface HeaderAction {
  readonly action: 'openDetachedBrowser' | 'dockBrowser';
  readonly label: string;
  readonly tooltip: string;
  /** Glyph name in the line-icon set, when the control has one. */
  readonly icon?: 'external-link';
}

export function browserHeaderActions(browserDetached: boolean): HeaderAction[] {
  const open: HeaderAction = {
    action: 'openDetachedBrowser',
    label: browserDetached ? 'FOCUS BROWSER' : 'DETACH',
    tooltip: 'Open browser in separate window',
    icon: 'external-link',
  };
  if (!browserDetached) return [open];
  return [open, { action: 'dockBrowser', label: 'DOCK', tooltip: 'Dock browser back into main window' }];
}
