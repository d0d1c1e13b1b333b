import type { ChangeEvent } from 'react';
import { text } from '../i18n/text';
import { outputDisplay } from '../workflow/outputDisplay';
import type { Workflow } from '../workflow/workflow';
import type { WorkflowState } from '../workflow/workflowState';

export const IMAGE_EXTENSIONS = '.img,.ima,.dsk,.hfe,.scp,.bin,.raw';

// The picker's selection is cleared after each pick, so the same folder or image can be picked again.
function takeFiles(event: ChangeEvent<HTMLInputElement>): File[] {
  const files = Array.from(event.currentTarget.files ?? []);
  event.currentTarget.value = '';
  return files;
}

export function SourceControls({ workflow, state, busy }: { workflow: Workflow; state: WorkflowState; busy: boolean }) {
  const { language } = state;
  return (
    <section aria-label="Source controls">
      <label>
        {text(language, 'input.folder')}
        <input
          type="file"
          multiple
          disabled={busy}
          data-testid="folder-input"
          title={text(language, 'input.folderTitle')}
          ref={(input) => input?.setAttribute('webkitdirectory', '')}
          onChange={(event) => void workflow.loadFolder(takeFiles(event))}
        />
      </label>
      <label>
        {text(language, 'input.image')}
        <input
          type="file"
          accept={IMAGE_EXTENSIONS}
          disabled={busy}
          data-testid="image-input"
          title={text(language, 'input.imageTitle')}
          onChange={(event) => void workflow.loadImage(takeFiles(event)[0])}
        />
      </label>
      <button
        type="button"
        data-testid="output-folder"
        disabled={busy}
        title={text(language, 'input.outputTitle')}
        onClick={() => void workflow.chooseOutputFolder()}>
        {text(language, 'input.output')}
      </button>
      <dl>
        <dt>{text(language, 'source.source')}</dt>
        <dd data-testid="source-label">{state.source?.label ?? text(language, 'source.none')}</dd>
        <dt>{text(language, 'source.output')}</dt>
        <dd data-testid="output-display">
          {outputDisplay(state.outputFolder, state.rememberedOutput, state.defaultOutputFolder)}
        </dd>
        <dt>{text(language, 'source.package')}</dt>
        <dd data-testid="package-name">{state.currentPackageName ?? text(language, 'source.notCreated')}</dd>
        <dt>{text(language, 'source.rawImage')}</dt>
        <dd>{state.rawImageStatus}</dd>
      </dl>
      <p>{text(language, 'source.workflowHint')}</p>
    </section>
  );
}
