/** What the progress panel and the LEDs show; the package writers report in the same shape. */
export type { ProgressState } from '../engine/records';
