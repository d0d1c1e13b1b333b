import { FileBraces, FolderOpen, Music, Search, Usb, type LucideIcon } from 'lucide-react';
import type { BackupMode } from '../../engine/records';
import { text } from '../../i18n/text';
import type { TextKey } from '../../i18n/textTables';
import { joinFolderPath } from '../../package/folderPath';
import { canUseSource } from '../../workflow/derived';
import type { Workflow } from '../../workflow/workflow';
import type { WorkflowState } from '../../workflow/workflowState';
import { InfoRows } from '../parts/InfoRows';
import { Panel } from '../parts/Panel';
import { diagnosticsRows } from '../rules/diagnostics';

interface ToolProps {
  readonly testId?: string;
  readonly icon: LucideIcon;
  readonly label: string;
  readonly title?: string;
  readonly disabled: boolean;
  readonly onClick: () => void;
}

function Tool({ testId, icon: Icon, label, title, disabled, onClick }: ToolProps) {
  return (
    <button type="button" className="tool-button" data-testid={testId} title={title} disabled={disabled} onClick={onClick}>
      <Icon size={16} aria-hidden />
      <span>{label}</span>
    </button>
  );
}

interface TestPageProps {
  readonly workflow: Workflow;
  readonly state: WorkflowState;
  readonly busy: boolean;
  readonly hostMode: boolean;
}

const FOLDERS: readonly { key: TextKey; icon: LucideIcon; sub: string; label: string }[] = [
  { key: 'midi.openPackageFolder', icon: FolderOpen, sub: '', label: 'package' },
  { key: 'midi.openMidiFolder', icon: Music, sub: 'midi', label: 'MIDI' },
  { key: 'midi.openDebugFolder', icon: FileBraces, sub: 'debug', label: 'debug' },
];

export function TestPage({ workflow, state, busy, hostMode }: TestPageProps) {
  const { language, currentPackagePath } = state;
  const canSysex = canUseSource(state) && (state.facts?.canRunSysexExport ?? false);
  return (
    <div className="test-page">
      <Panel title={text(language, 'page.testTools')} className="center-module test-tools">
        <div className="tool-grid">
          <Tool testId="mock-disk" icon={Usb} label={text(language, 'input.mock')} title={text(language, 'input.mockTitle')} disabled={busy} onClick={() => workflow.loadMock()} />
          <Tool icon={Search} label={text(language, 'actions.scanDisk.label')} disabled={busy} onClick={() => workflow.logListing()} />
          <Tool
            icon={FileBraces}
            label={text(language, 'actions.exportSysex.label')}
            title={text(language, state.facts?.canRunSysexExport ? 'sysex.readyTooltip' : 'sysex.noReadyTooltip')}
            disabled={busy || !canSysex}
            onClick={() => void workflow.exportSysex()}
          />
          {hostMode &&
            currentPackagePath &&
            FOLDERS.map((folder) => (
              <Tool
                key={folder.key}
                icon={folder.icon}
                label={text(language, folder.key)}
                disabled={busy}
                onClick={() =>
                  void workflow.openFolder(folder.sub ? joinFolderPath(currentPackagePath, folder.sub) : currentPackagePath, folder.label)
                }
              />
            ))}
        </div>
        <div className="test-options">
          <label className="check">
            <input type="checkbox" checked={state.recursiveScan} onChange={(event) => workflow.setRecursiveScan(event.currentTarget.checked)} />
            {text(language, 'input.recursive')}
          </label>
          <select
            aria-label="Backup mode"
            value={state.backupMode}
            onChange={(event) => workflow.setBackupMode(event.currentTarget.value as BackupMode)}
          >
            <option value="file">{text(language, 'backup.file')}</option>
            <option value="file-plus-raw">{text(language, 'backup.filePlusRaw')}</option>
          </select>
        </div>
      </Panel>
      <Panel title={text(language, 'page.diagnostics')} className="center-module diagnostics">
        <InfoRows rows={diagnosticsRows(language, state.facts?.kxxFiles ?? 0, state.lastPackageSummary)} />
      </Panel>
    </div>
  );
}
