import { Download, FileArchive, FileBraces, HardDrive, Music, Search, type LucideIcon } from 'lucide-react';
import { text } from '../i18n/text';
import { EXPORT_ACTIONS, exportActionButton, type ExportAction } from '../workflow/exportCenter';
import { exportCenterInputs } from '../workflow/views';
import type { Workflow } from '../workflow/workflow';
import type { WorkflowState } from '../workflow/workflowState';

const ACTION_ICONS: Readonly<Record<ExportAction, LucideIcon>> = {
  readDisk: HardDrive,
  backupDisk: FileArchive,
  scanDisk: Search,
  exportMidi: Music,
  exportSysex: FileBraces,
  generateReport: Download,
};

interface ExportCenterProps {
  readonly workflow: Workflow;
  readonly state: WorkflowState;
  readonly busy: boolean;
}

export function ExportCenter({ workflow, state, busy }: ExportCenterProps) {
  const inputs = exportCenterInputs(state, busy);
  const { language } = state;
  return (
    <section className="export-overlay" aria-label="Export center">
      {EXPORT_ACTIONS.map((action) => {
        const button = exportActionButton(action, inputs);
        const Icon = ACTION_ICONS[action];
        return (
          <button
            key={action}
            type="button"
            className={`template-action is-${button.availability}${button.busyMark ? ' is-busy' : ''}`}
            data-action={action}
            data-state={button.availability}
            data-busy={button.busyMark ? 'true' : undefined}
            disabled={button.disabled}
            title={button.tooltipKey ? text(language, button.tooltipKey) : undefined}
            onClick={() => void workflow.runAction(action)}
          >
            <span className="action-icon">
              <Icon size={27} aria-hidden />
            </span>
            <span className="action-text">
              <span className="action-label">{text(language, `actions.${action}.label`)}</span>
              <span className="action-sub">{text(language, `actions.${action}.sub`)}</span>
            </span>
            <span className="action-led-strip" aria-hidden />
          </button>
        );
      })}
    </section>
  );
}
