export const METER_SEGMENTS = 48;

/** How many of the meter's segments are lit for a progress of `completed` out of `total`. */
export function litSegments(completed: number, total: number): number {
  const done = Math.max(0, completed);
  const all = Math.max(0, total);
  const ratio = all > 0 ? Math.min(done / all, 1) : 0;
  return Math.round(ratio * METER_SEGMENTS);
}
