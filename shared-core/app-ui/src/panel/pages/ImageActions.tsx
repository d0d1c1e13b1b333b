import { Disc3 } from 'lucide-react';
import { useState } from 'react';
import type { ImageFormat } from '../../engine/records';
import { text } from '../../i18n/text';
import { canUseSource } from '../../workflow/derived';
import { IMAGE_FORMAT_LABELS, IMAGE_FORMATS, type ImageScope } from '../../workflow/makeImage';
import type { Workflow } from '../../workflow/workflow';
import type { WorkflowState } from '../../workflow/workflowState';

const SCOPES: readonly { scope: ImageScope; label: 'image.fromSource' | 'image.fromSelection'; tooltip: 'image.fromSourceTooltip' | 'image.fromSelectionTooltip' }[] = [
  { scope: 'source', label: 'image.fromSource', tooltip: 'image.fromSourceTooltip' },
  { scope: 'selection', label: 'image.fromSelection', tooltip: 'image.fromSelectionTooltip' },
];

interface ImageActionsProps {
  readonly workflow: Workflow;
  readonly state: WorkflowState;
  readonly busy: boolean;
}

/** The browser's title strip: a floppy image of the loaded source or of the selected file, in the chosen format. */
export function ImageActions({ workflow, state, busy }: ImageActionsProps) {
  const [format, setFormat] = useState<ImageFormat>('720k');
  const { language } = state;
  const disabled = busy || !canUseSource(state);
  return (
    <>
      <select
        className="header-action image-format"
        aria-label={text(language, 'image.format')}
        title={text(language, 'image.format')}
        value={format}
        onChange={(event) => setFormat(event.currentTarget.value as ImageFormat)}
      >
        {IMAGE_FORMATS.map((value) => (
          <option key={value} value={value}>
            {IMAGE_FORMAT_LABELS[value]}
          </option>
        ))}
      </select>
      {SCOPES.map(({ scope, label, tooltip }) => (
        <button
          key={scope}
          type="button"
          className="header-action"
          data-image-scope={scope}
          title={text(language, tooltip)}
          disabled={disabled || (scope === 'selection' && state.selectedId === undefined)}
          onClick={() => void workflow.makeImage(format, scope)}
        >
          <Disc3 size={12} aria-hidden />
          {text(language, label)}
        </button>
      ))}
    </>
  );
}
