import type { ImageScan, PickedFile, SourceRecord } from './records';

/**
 * The engine's heavy work of a load, as the page asks it of the engine worker: every call with its
 * arguments and its answer, in one table. Files cross as File objects (the worker reads their sizes,
 * dates and bytes itself, so the page neither queries the file system nor copies content), each beside
 * its relative path, since not every browser keeps it when a file crosses. A folder's records come back
 * as the JSON texts the engine reads them in: strings cross cheaply, and the page hands them on without
 * writing them.
 */
export interface OffThreadCalls {
  /**
   * The folder source the picked files make, and the files a scan reads (the engine drops ignored paths
   * and, unless recursive, the subfolders), each read, hashed and scanned, sorted by path. `paths[i]` is
   * the relative path of `files[i]`; `records[i]` is the `ScannedFile` of `files[chosen[i]]` as JSON text.
   */
  scanFolder: {
    readonly args: { readonly files: readonly File[]; readonly paths: readonly string[]; readonly recursive: boolean };
    readonly answer: { readonly source: SourceRecord; readonly chosen: number[]; readonly records: string[] };
  };
  /** A picked disk image read and scanned with its volume; none when the scan ignores its name. */
  scanImage: {
    readonly args: { readonly file: File; readonly picked: PickedFile };
    readonly answer: ImageScan | null;
  };
}

export type CallName = keyof OffThreadCalls;
export type CallArgs<K extends CallName> = OffThreadCalls[K]['args'];
export type CallAnswer<K extends CallName> = OffThreadCalls[K]['answer'];

/**
 * Every call answered: by the worker through its messages, or by the page's own engine where no worker
 * runs. `signal` tells a call that its load was replaced: it stops between files and rejects.
 */
export type OffThread = {
  readonly [K in CallName]: (args: CallArgs<K>, signal?: AbortSignal) => Promise<CallAnswer<K>>;
};
