import type { WorkflowState } from '../workflow/workflowState';
import { ledTooltip, statusLeds } from './rules/statusLeds';

export function StatusLeds({ state }: { readonly state: WorkflowState }) {
  const leds = statusLeds({
    sourceLoaded: state.source !== undefined,
    lcdStatus: state.lcdStatus,
    progressPhase: state.progress.phase,
  });
  return (
    <div className="status-leds" role="group" aria-label="Live status LEDs">
      {leds.map((led) => (
        <span
          key={led.name}
          className={`status-led ${led.colour}`}
          title={ledTooltip(led)}
          role="img"
          aria-label={ledTooltip(led)}
          data-led={led.name}
        />
      ))}
    </div>
  );
}
