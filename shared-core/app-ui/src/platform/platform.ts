import type { PackageWriter } from '../package/packageDriver';

/** A new package folder ready for writing. */
export interface PackageTarget {
  readonly name: string;
  /** Shown to the user and opened by the open-folder buttons. */
  readonly path: string;
  readonly writer: PackageWriter;
}

/**
 * What the page asks of its surroundings to choose folders and write: the desktop host's commands, or a
 * plain browser's folder handles and downloads.
 */
export interface Platform {
  readonly hostMode: boolean;
  /** Whether a remembered output folder can be used again without picking it (a browser cannot). */
  readonly reopensRememberedFolder: boolean;
  /** The chosen folder, or null when the user cancelled. */
  chooseOutputFolder(): Promise<string | null>;
  /** The host's default output folder; absent in a plain browser. */
  readonly defaultOutputFolder?: () => Promise<string>;
  /**
   * A new package folder below the output folder. Where the page names it, it takes the first free name of
   * `folderName` for attempt 1, 2, 3, ...
   */
  createPackage(outputFolder: string, folderName: (attempt: number) => string): Promise<PackageTarget>;
  /** Saves a text file where the user says; the saved path, or null when cancelled. */
  saveText(title: string, defaultName: string, text: string): Promise<string | null>;
  /** Saves bytes the same way (a floppy image). */
  saveBytes(title: string, defaultName: string, bytes: Uint8Array): Promise<string | null>;
  revealFolder(path: string): Promise<void>;
}
