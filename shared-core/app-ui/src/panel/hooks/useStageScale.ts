import { useLayoutEffect, useState, type RefObject } from 'react';
import type { UiScale } from '../../workflow/uiScale';
import { stageScale, type Size } from '../rules/stageScale';

/** The stage's final scale: measured from the viewport at start, on every resize of it and of the window. */
export function useStageScale(viewport: RefObject<HTMLElement | null>, scale: UiScale): number {
  const [size, setSize] = useState<Size>({ width: window.innerWidth, height: window.innerHeight });
  useLayoutEffect(() => {
    const element = viewport.current;
    if (!element) return undefined;
    const measure = () => setSize({ width: element.clientWidth, height: element.clientHeight });
    measure();
    const observer = typeof ResizeObserver === 'function' ? new ResizeObserver(measure) : undefined;
    observer?.observe(element);
    window.addEventListener('resize', measure);
    return () => {
      observer?.disconnect();
      window.removeEventListener('resize', measure);
    };
  }, [viewport]);
  return stageScale(scale, size);
}
