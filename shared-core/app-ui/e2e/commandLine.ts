// The command line's package of the same folder, for the page's packages to be compared with.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const REPO = fileURLToPath(new URL('../../..', import.meta.url));
export const CLI = resolve(process.env.VEXMOOR_CLI ?? join(REPO, 'build/bin/vexmoor-cli'));

export type CliCommand = 'backup' | 'export-midi' | 'export-sysex';

/** Every file below a folder, by "/"-separated path. */
export function filesBelow(folder: string): Map<string, Buffer> {
  const files = new Map<string, Buffer>();
  const walk = (dir: string, relative: string): void => {
    for (const entry of readdirSync(dir, { withFileTypes: true })) {
      const below = relative ? `${relative}/${entry.name}` : entry.name;
      if (entry.isDirectory()) walk(join(dir, entry.name), below);
      else if (entry.isFile()) files.set(below, readFileSync(join(dir, entry.name)));
    }
  };
  walk(folder, '');
  return files;
}

/** Runs `vexmoor-cli {command} {source} --out {a new folder}` and reads the package it made. */
export function cliPackage(command: CliCommand, source: string, scratch: string): Map<string, Buffer> {
  const out = mkdtempSync(join(scratch, 'cli-out-'));
  const packagePath = execFileSync(CLI, [command, source, '--out', out], { encoding: 'utf8' }).trim();
  return filesBelow(packagePath);
}
