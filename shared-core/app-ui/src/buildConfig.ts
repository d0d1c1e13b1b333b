// Values fixed when the page is built. The build label can be set with VITE_VEXMOOR_BUILD
// (for example the commit or a release number); the rest change only here.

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
  version: '1.0.0',
  build: import.meta.env['VITE_VEXMOOR_BUILD'] || 'local',
  developer: 'Vexmoor Project',
  studio: 'Brannock',
  phone: '+1 (555) 010-0177',
  email: 'vexmoor@brannock.example',
  website: 'https://vexmoor.brannock.example',
};
