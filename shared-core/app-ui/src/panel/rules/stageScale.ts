import type { UiScale } from '../../workflow/uiScale';

export const STAGE_WIDTH = 1600;
export const STAGE_HEIGHT = 900;
/** 32 px on every side. */
export const VIEWPORT_PADDING = 64;
const SMALLEST_WINDOW = { width: 820, height: 560 };
const SCREEN_MARGIN = 72;
const FIT_PRESET_SCALE = 0.78;
const SMALLEST_PRESET_SCALE = 0.1;

export interface Size {
  readonly width: number;
  readonly height: number;
}

export const UI_SCALE_LABELS: Readonly<Record<UiScale, string>> = { fit: 'FIT', '1': '100%', '1.2': '120%', '1.5': '150%' };

/** The scale at which the stage fits the viewport, never above its natural size. */
export function fitScale(viewport: Size): number {
  const width = Math.max(1, viewport.width - VIEWPORT_PADDING);
  const height = Math.max(1, viewport.height - VIEWPORT_PADDING);
  return Math.min(width / STAGE_WIDTH, height / STAGE_HEIGHT, 1);
}

export function stageScale(scale: UiScale, viewport: Size): number {
  return scale === 'fit' ? fitScale(viewport) : Number(scale);
}

/** The logical window size the Scale setting asks for on a screen with this available area (if known). */
export function presetWindowSize(scale: UiScale, screen: Size | undefined): Size {
  const available = {
    width: Math.max(SMALLEST_WINDOW.width, (screen?.width ?? STAGE_WIDTH) - SCREEN_MARGIN),
    height: Math.max(SMALLEST_WINDOW.height, (screen?.height ?? STAGE_HEIGHT) - SCREEN_MARGIN),
  };
  const desired = scale === 'fit' ? FIT_PRESET_SCALE : Number(scale);
  const factor = Math.min(
    desired,
    Math.max(SMALLEST_PRESET_SCALE, (available.width - VIEWPORT_PADDING) / STAGE_WIDTH),
    Math.max(SMALLEST_PRESET_SCALE, (available.height - VIEWPORT_PADDING) / STAGE_HEIGHT),
  );
  const hold = (value: number, low: number, high: number) => Math.min(Math.max(Math.round(value), low), high);
  return {
    width: hold(STAGE_WIDTH * factor + VIEWPORT_PADDING, SMALLEST_WINDOW.width, available.width),
    height: hold(STAGE_HEIGHT * factor + VIEWPORT_PADDING, SMALLEST_WINDOW.height, available.height),
  };
}
