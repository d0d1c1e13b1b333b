import type { ActivityOperation } from './activityState';

export const SPINNER_INTERVAL_MS = 280;

const DISC_FRAMES = ['◐', '◓', '◑', '◒'] as const;
const METER_FRAMES = ['▓░░░', '▓▓░░', '▓▓▓░', '▓▓▓▓'] as const;
const BAR_FRAMES = ['|', '/', '-', '\\'] as const;

function framesFor(operation: ActivityOperation): readonly string[] {
  switch (operation) {
    case 'decodingKxx':
      return DISC_FRAMES;
    case 'exportingMidi':
    case 'exportingSysex':
    case 'writingSysex':
      return METER_FRAMES;
    default:
      return BAR_FRAMES;
  }
}

export function spinnerFrame(operation: ActivityOperation, frameCounter: number): string {
  const frames = framesFor(operation);
  return frames[Math.abs(frameCounter) % frames.length] ?? '';
}
