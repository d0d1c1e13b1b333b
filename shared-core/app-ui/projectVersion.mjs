// The program has one version, set in the top CMakeLists.txt (`project(vexmoor VERSION x.y.z ...)`);
// the page takes it from there when it is built, so the INFO page, the command line and the package agree.
import { readFileSync } from 'node:fs';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));

export function projectVersion() {
  const cmakeLists = readFileSync(resolve(here, '../../CMakeLists.txt'), 'utf8');
  const found = /project\(\s*vexmoor\s+VERSION\s+(\d+\.\d+\.\d+)/.exec(cmakeLists);
  if (!found) throw new Error('CMakeLists.txt names no version in project(vexmoor VERSION ...)');
  return found[1];
}
