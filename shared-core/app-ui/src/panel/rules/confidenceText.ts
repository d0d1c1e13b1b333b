import type { Detection } from '../../engine/records';

const CONFIDENCE_WORDS: Readonly<Record<string, string>> = {
  confirmed: 'Confirmed',
  likely: 'Likely',
  unknown: 'Unknown',
  unsupported: 'Unsupported',
};

export function confidenceText(detection: Pick<Detection, 'confidence' | 'unsupported'>): string {
  if (detection.unsupported) return 'Unsupported';
  return Object.hasOwn(CONFIDENCE_WORDS, detection.confidence)
    ? (CONFIDENCE_WORDS[detection.confidence] ?? detection.confidence)
    : detection.confidence;
}
