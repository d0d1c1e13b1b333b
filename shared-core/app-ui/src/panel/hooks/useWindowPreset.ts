import { useEffect } from 'react';
import type { UiScale } from '../../workflow/uiScale';
import { presetWindowSize, type Size } from '../rules/stageScale';

export type ResizeWindow = (size: Size) => Promise<void>;

/** The host grants the page no window resize, so the request is refused there. */
export const refusedResize: ResizeWindow = async () => {
  throw new Error('The host does not let the page resize its window.');
};

function availableScreen(): Size | undefined {
  const { availWidth, availHeight } = window.screen ?? {};
  return availWidth && availHeight ? { width: availWidth, height: availHeight } : undefined;
}

/** In the host, asks the window for the size of the chosen scale at start and on every change of it. */
export function useWindowPreset(scale: UiScale, resize: ResizeWindow | undefined): void {
  useEffect(() => {
    if (!resize) return;
    const target = presetWindowSize(scale, availableScreen());
    resize(target).catch((failure: unknown) => {
      console.warn('[Vexmoor] Native window preset resize unavailable.', scale, target.width, target.height, failure);
    });
  }, [scale, resize]);
}
