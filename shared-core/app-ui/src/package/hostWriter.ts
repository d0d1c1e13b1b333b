import type { HostInvoke } from '../host/hostBridge';
import { writeBinaryFile, writeTextFile } from '../host/hostCommands';
import { joinFolderPath } from './folderPath';
import type { PackageWriter } from './packageDriver';

/** Writes a package through the host's file commands, below the folder the host made for it. */
export function hostPackageWriter(invoke: HostInvoke, packagePath: string): PackageWriter {
  return {
    writeText: (path, text) => writeTextFile(invoke, joinFolderPath(packagePath, path), text),
    writeBytes: (path, bytes) => writeBinaryFile(invoke, joinFolderPath(packagePath, path), bytes),
  };
}
