import type { RememberedOutput } from './rememberedOutput';

/** Shown as the output folder until the host tells its own default. */
export const INITIAL_DEFAULT_OUTPUT_FOLDER = '~/Documents/Vexmoor/Exports';

/** The chosen folder, else the remembered one marked as such, else the default. */
export function outputDisplay(
  outputFolder: string | undefined,
  remembered: RememberedOutput | undefined,
  defaultOutputFolder: string,
): string {
  if (outputFolder) return outputFolder;
  if (remembered) return `${remembered.label} (last)`;
  return defaultOutputFolder;
}
