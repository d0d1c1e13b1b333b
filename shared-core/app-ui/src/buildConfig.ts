// Values fixed when the page is built. The version is the program's own (vite.config.ts reads it from
// CMake); the build label can be set with VITE_VEXMOOR_BUILD (for example the commit or a release
// number); the rest change only here.

declare const __VEXMOOR_VERSION__: string;

export interface BuildConfig {
  readonly version: string;
  readonly build: string;
  readonly developer: string;
  readonly studio: string;
  readonly phone: string;
  readonly email: string;
  readonly website: string;
}

export const buildConfig: BuildConfig = {
  version: __VEXMOOR_VERSION__,
  build: import.meta.env['VITE_VEXMOOR_BUILD'] || 'local',
  developer: 'Vexmoor Project',
  studio: 'Brannock',
  phone: '+1 (555) 010-0177',
  email: 'vexmoor@brannock.example',
  website: 'https://vexmoor.brannock.example',
};
