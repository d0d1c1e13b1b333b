import type { HostInvoke } from '../host/hostBridge';
import * as host from '../host/hostCommands';
import { hostPackageWriter } from '../package/hostWriter';
import type { Platform } from './platform';

export function hostPlatform(invoke: HostInvoke): Platform {
  return {
    hostMode: true,
    reopensRememberedFolder: true,
    chooseOutputFolder: () => host.chooseOutputFolder(invoke),
    defaultOutputFolder: () => host.defaultOutputFolder(invoke),
    // The host names and makes the folder; every call makes a new one.
    async createPackage(outputFolder) {
      const info = await host.createExportPackage(invoke, outputFolder);
      return { name: info.package_name, path: info.package_path, writer: hostPackageWriter(invoke, info.package_path) };
    },
    async saveText(title, defaultName, text) {
      const path = await host.chooseSaveFile(invoke, title, defaultName);
      if (path !== null) await host.writeTextFile(invoke, path, text);
      return path;
    },
    async saveBytes(title, defaultName, bytes) {
      const path = await host.chooseSaveFile(invoke, title, defaultName);
      if (path !== null) await host.writeBinaryFile(invoke, path, bytes);
      return path;
    },
    revealFolder: (path) => host.revealFolder(invoke, path),
  };
}
