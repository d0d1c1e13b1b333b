/** A window the page found by its label. Every operation rejects with the shell's failure text. */
export interface WindowHandle {
  show(): Promise<void>;
  setFocus(): Promise<void>;
  close(): Promise<void>;
}

/** A new web-view window, sizes in logical pixels. */
export interface NewWindow {
  readonly label: string;
  /** The page address to load in it. */
  readonly url: string;
  readonly title: string;
  readonly width: number;
  readonly height: number;
  readonly minWidth: number;
  readonly minHeight: number;
  readonly resizable: boolean;
  readonly maximizable: boolean;
}

/** What the creator hears of a new window; each is called at most once. */
export interface NewWindowEvents {
  created(): void;
  destroyed(): void;
  /** The payload is whatever the shell reported. */
  error(payload: unknown): void;
}

/** The part of the shell's window interface the page uses: the desktop host's windows, or a browser's. */
export interface WindowShell {
  /** The open window with this label, or null. */
  findWindow(label: string): Promise<WindowHandle | null>;
  /** Resolves once the request is accepted; the window's fate comes through `events`. */
  createWindow(window: NewWindow, events: NewWindowEvents): Promise<void>;
  /** Closes the window this page runs in. */
  closeOwnWindow(): Promise<void>;
}
