import { TextError } from '../i18n/textError';
import type { FolderHandle } from '../package/folderHandle';
import type { BrowserServices } from './browserPlatform';

interface DirectoryPickerScope {
  showDirectoryPicker?: (options: { mode: 'readwrite' }) => Promise<FolderHandle>;
}

/** The real browser behind `BrowserServices`. */
export function windowBrowserServices(scope: Window & DirectoryPickerScope = window): BrowserServices {
  return {
    pickFolder() {
      if (!scope.showDirectoryPicker) {
        return Promise.reject(new TextError('error.browserCannotWriteFolder'));
      }
      return scope.showDirectoryPicker({ mode: 'readwrite' });
    },
    download(name, content) {
      const type = typeof content === 'string' ? 'text/plain;charset=utf-8' : 'application/octet-stream';
      const url = URL.createObjectURL(new Blob([content as BlobPart], { type }));
      const link = scope.document.createElement('a');
      link.href = url;
      link.download = name;
      link.click();
      setTimeout(() => URL.revokeObjectURL(url), 0);
    },
  };
}
