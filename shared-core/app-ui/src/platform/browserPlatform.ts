import { TextError } from '../i18n/textError';
import type { FolderHandle } from '../package/folderHandle';
import { folderPackageWriter } from '../package/folderWriter';
import { newPackageFolder } from '../package/newPackageFolder';
import type { Platform } from './platform';

export interface BrowserServices {
  /** The browser's directory picker; rejects with an "AbortError" when the user cancels. */
  pickFolder(): Promise<FolderHandle>;
  /** Offers a text file, or bytes, as a download under `name`. */
  download(name: string, content: string | Uint8Array): void;
}

/**
 * A plain browser: the output folder is a picked folder handle (its name stands for the path), every
 * package gets its own new folder inside it, and saved texts become downloads.
 */
export function browserPlatform(services: BrowserServices): Platform {
  let picked: FolderHandle | undefined;
  return {
    hostMode: false,
    reopensRememberedFolder: false,
    async chooseOutputFolder() {
      try {
        picked = await services.pickFolder();
      } catch (failure) {
        if ((failure as { name?: unknown }).name === 'AbortError') return null;
        throw failure;
      }
      return picked.name;
    },
    async createPackage(outputFolder, folderName) {
      if (!picked || picked.name !== outputFolder) {
        throw new TextError('error.pickOutputAgain', { path: outputFolder });
      }
      const { name, folder } = await newPackageFolder(picked, folderName);
      return { name, path: `${picked.name}/${name}`, writer: folderPackageWriter(folder) };
    },
    async saveText(_title, defaultName, text) {
      services.download(defaultName, text);
      return defaultName;
    },
    async saveBytes(_title, defaultName, bytes) {
      services.download(defaultName, bytes);
      return defaultName;
    },
    revealFolder: () => Promise.reject(new TextError('error.foldersOpenInDesktop')),
  };
}
