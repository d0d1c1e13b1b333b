/** What the progress panel and the LEDs show; the package writers report in the same shape. */
export interface ProgressState {
  readonly phase: string;
  readonly completed: number;
  readonly total: number;
  readonly message: string;
}
