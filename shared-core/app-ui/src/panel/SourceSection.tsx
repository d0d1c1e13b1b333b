import { Disc3, FolderOpen, Save, type LucideIcon } from 'lucide-react';
import { useRef, type ChangeEvent, type RefObject } from 'react';
import { compactPath } from '../format/compactPath';
import { text } from '../i18n/text';
import type { TextKey } from '../i18n/textTables';
import { outputDisplay } from '../workflow/outputDisplay';
import type { Workflow } from '../workflow/workflow';
import type { WorkflowState } from '../workflow/workflowState';
import { InfoRows } from './parts/InfoRows';

export const IMAGE_EXTENSIONS = '.img,.ima,.dsk,.hfe,.scp,.bin,.raw';

// The picker's selection is cleared after each pick, so the same folder or image can be picked again.
function takeFiles(event: ChangeEvent<HTMLInputElement>): File[] {
  const files = Array.from(event.currentTarget.files ?? []);
  event.currentTarget.value = '';
  return files;
}

interface SourceButtonProps {
  readonly source: 'sourceFolder' | 'diskImage' | 'outputFolder';
  readonly testId?: string;
  readonly icon: LucideIcon;
  readonly label: string;
  readonly title: string;
  readonly disabled: boolean;
  readonly onClick: () => void;
}

function SourceButton({ source, testId, icon: Icon, label, title, disabled, onClick }: SourceButtonProps) {
  return (
    <button type="button" data-source={source} data-testid={testId} title={title} disabled={disabled} onClick={onClick}>
      <Icon size={14} aria-hidden />
      <span>{label}</span>
    </button>
  );
}

const click = (input: RefObject<HTMLInputElement | null>) => () => input.current?.click();

interface SourceSectionProps {
  readonly workflow: Workflow;
  readonly state: WorkflowState;
  readonly busy: boolean;
}

export function SourceSection({ workflow, state, busy }: SourceSectionProps) {
  const { language } = state;
  const t = (key: TextKey) => text(language, key);
  const folderInput = useRef<HTMLInputElement>(null);
  const imageInput = useRef<HTMLInputElement>(null);
  const output = outputDisplay(state.outputFolder, state.rememberedOutput, state.defaultOutputFolder);
  const rows = [
    { label: t('source.source'), value: state.source?.label ?? t('source.noDisk'), testId: 'source-label' },
    { label: t('source.output'), value: compactPath(output), title: output, testId: 'output-display' },
    { label: t('source.files'), value: String(state.files.length) },
    { label: 'FLOW', value: t('source.workflowHint') },
    { label: t('source.rawImage'), value: state.rawImageStatusText },
  ];
  return (
    <section className="source-overlay" aria-label="Source controls">
      <div className="source-buttons">
        <SourceButton source="sourceFolder" icon={FolderOpen} label={t('input.folder')} title={t('input.folderTitle')} disabled={busy} onClick={click(folderInput)} />
        <SourceButton source="diskImage" icon={Disc3} label={t('input.image')} title={t('input.imageTitle')} disabled={busy} onClick={click(imageInput)} />
        <SourceButton
          source="outputFolder"
          testId="output-folder"
          icon={Save}
          label={t('input.output')}
          title={t('input.outputTitle')}
          disabled={busy}
          onClick={() => void workflow.chooseOutputFolder()}
        />
      </div>
      <input
        ref={(input) => {
          folderInput.current = input;
          input?.setAttribute('webkitdirectory', '');
        }}
        className="hidden-input"
        type="file"
        multiple
        tabIndex={-1}
        aria-hidden
        disabled={busy}
        data-testid="folder-input"
        onChange={(event) => void workflow.loadFolder(takeFiles(event))}
      />
      <input
        ref={imageInput}
        className="hidden-input"
        type="file"
        accept={IMAGE_EXTENSIONS}
        tabIndex={-1}
        aria-hidden
        disabled={busy}
        data-testid="image-input"
        onChange={(event) => void workflow.loadImage(takeFiles(event)[0])}
      />
      <div className="drive-live-readout" data-testid="drive-readout">
        <InfoRows rows={rows} />
      </div>
    </section>
  );
}
