// Reads back what the page wrote into the stubbed picked folder (origin-private storage).
import type { Page } from 'playwright-core';

/** Every file below the picked folder, by "/"-separated path, with its bytes. */
export async function readPickedFolder(page: Page): Promise<Map<string, Buffer>> {
  const encoded = await page.evaluate(async () => {
    const files: [string, string][] = [];
    const toBase64 = (bytes: Uint8Array): string => {
      let binary = '';
      for (let at = 0; at < bytes.length; at += 0x8000) {
        binary += String.fromCharCode(...bytes.subarray(at, at + 0x8000));
      }
      return btoa(binary);
    };
    type Folder = FileSystemDirectoryHandle & { entries(): AsyncIterable<[string, FileSystemHandle]> };
    const walk = async (folder: Folder, prefix: string): Promise<void> => {
      for await (const [name, handle] of folder.entries()) {
        const path = prefix ? `${prefix}/${name}` : name;
        if (handle.kind === 'directory') await walk(handle as Folder, path);
        else {
          const file = await (handle as FileSystemFileHandle).getFile();
          files.push([path, toBase64(new Uint8Array(await file.arrayBuffer()))]);
        }
      }
    };
    const root = await navigator.storage.getDirectory();
    await walk((await root.getDirectoryHandle('picked', { create: true })) as Folder, '');
    return files;
  });
  return new Map(encoded.map(([path, base64]) => [path, Buffer.from(base64, 'base64')]));
}

/** The files of one package: the paths below its folder. */
export function packageFiles(picked: Map<string, Buffer>, packageName: string): Map<string, Buffer> {
  const prefix = `${packageName}/`;
  return new Map([...picked].filter(([path]) => path.startsWith(prefix)).map(([path, bytes]) => [path.slice(prefix.length), bytes]));
}

/** The package folders in the picked folder, sorted. */
export function packageNames(picked: Map<string, Buffer>): string[] {
  return [...new Set([...picked.keys()].map((path) => path.split('/')[0] ?? ''))].sort();
}

/** The package folders whose manifest, the last file a package action writes, is there. */
export function finishedPackages(picked: Map<string, Buffer>): string[] {
  return packageNames(picked).filter((name) => picked.has(`${name}/manifest.json`));
}
