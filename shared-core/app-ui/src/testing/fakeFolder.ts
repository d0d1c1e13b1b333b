import type { FileHandle, FolderHandle, WritableFile } from '../package/folderHandle';

function domError(name: string, message: string): Error {
  const error = new Error(message);
  error.name = name;
  return error;
}

/** An in-memory folder handle that behaves as a browser's does for the calls the page makes. */
export class FakeFolder implements FolderHandle {
  readonly folders = new Map<string, FakeFolder>();
  readonly files = new Map<string, Uint8Array>();
  /** Names whose writes fail, to try failure paths. */
  readonly failingWrites = new Set<string>();

  constructor(readonly name: string) {}

  async getDirectoryHandle(name: string, options: { create?: boolean } = {}): Promise<FakeFolder> {
    if (this.files.has(name)) throw domError('TypeMismatchError', `${name} is a file`);
    let folder = this.folders.get(name);
    if (!folder) {
      if (!options.create) throw domError('NotFoundError', `${name} not found`);
      folder = new FakeFolder(name);
      this.folders.set(name, folder);
    }
    return folder;
  }

  async getFileHandle(name: string, options: { create?: boolean } = {}): Promise<FileHandle> {
    if (this.folders.has(name)) throw domError('TypeMismatchError', `${name} is a folder`);
    if (!this.files.has(name) && !options.create) throw domError('NotFoundError', `${name} not found`);
    if (!this.files.has(name)) this.files.set(name, new Uint8Array());
    return {
      createWritable: async (): Promise<WritableFile> => {
        const parts: Uint8Array[] = [];
        return {
          write: async (data) => {
            if (this.failingWrites.has(name)) throw new Error(`disk full writing ${name}`);
            parts.push(typeof data === 'string' ? new TextEncoder().encode(data) : data);
          },
          close: async () => {
            const whole = new Uint8Array(parts.reduce((sum, part) => sum + part.length, 0));
            let offset = 0;
            for (const part of parts) {
              whole.set(part, offset);
              offset += part.length;
            }
            this.files.set(name, whole);
          },
          abort: async () => undefined,
        };
      },
    };
  }

  /** Every file below this folder by its "/"-separated path, as text. */
  listing(prefix = ''): Record<string, string> {
    const result: Record<string, string> = {};
    for (const [name, bytes] of this.files) result[prefix + name] = new TextDecoder().decode(bytes);
    for (const [name, folder] of this.folders) Object.assign(result, folder.listing(`${prefix}${name}/`));
    return result;
  }
}
