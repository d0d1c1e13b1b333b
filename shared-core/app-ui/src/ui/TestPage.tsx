import type { BackupMode } from '../engine/records';
import { text } from '../i18n/text';
import { joinFolderPath } from '../package/folderPath';
import { canUseSource } from '../workflow/derived';
import type { Workflow } from '../workflow/workflow';
import type { WorkflowState } from '../workflow/workflowState';

interface TestPageProps {
  workflow: Workflow;
  state: WorkflowState;
  busy: boolean;
  hostMode: boolean;
}

export function TestPage({ workflow, state, busy, hostMode }: TestPageProps) {
  const { language, currentPackagePath } = state;
  const folders = hostMode && currentPackagePath
    ? [
        { key: 'midi.openPackageFolder', path: currentPackagePath, label: 'package' },
        { key: 'midi.openMidiFolder', path: joinFolderPath(currentPackagePath, 'midi'), label: 'MIDI' },
        { key: 'midi.openDebugFolder', path: joinFolderPath(currentPackagePath, 'debug'), label: 'debug' },
      ]
    : [];
  return (
    <section aria-label={text(language, 'page.testTools')}>
      <button
        type="button"
        data-testid="mock-disk"
        disabled={busy}
        title={text(language, 'input.mockTitle')}
        onClick={() => workflow.loadMock()}
      >
        {text(language, 'input.mock')}
      </button>
      <button type="button" disabled={busy} onClick={() => workflow.logListing()}>
        {text(language, 'actions.scanDisk.label')}
      </button>
      <button
        type="button"
        disabled={busy || !(canUseSource(state) && state.facts?.canRunSysexExport)}
        onClick={() => void workflow.exportSysex()}
      >
        {text(language, 'sysex.convertVoiceSound')}
      </button>
      {folders.map((folder) => (
        <button key={folder.key} type="button" disabled={busy} onClick={() => void workflow.openFolder(folder.path, folder.label)}>
          {text(language, folder.key)}
        </button>
      ))}
      <label>
        <input
          type="checkbox"
          checked={state.recursiveScan}
          onChange={(event) => workflow.setRecursiveScan(event.currentTarget.checked)}
        />
        {text(language, 'input.recursive')}
      </label>
      <select value={state.backupMode} onChange={(event) => workflow.setBackupMode(event.currentTarget.value as BackupMode)}>
        <option value="file">{text(language, 'backup.file')}</option>
        <option value="file-plus-raw">{text(language, 'backup.filePlusRaw')}</option>
      </select>
    </section>
  );
}
