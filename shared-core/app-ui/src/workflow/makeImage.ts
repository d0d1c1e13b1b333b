import type { LoadedSourceView } from '../engine/engine';
import type { ImageFormat } from '../engine/records';
import { selectedFile } from '../panel/rules/selectedFile';
import { readEntryBytes } from '../source/sourceEntry';
import { canUseSource } from './derived';
import { selectSourceFirst } from './selectSourceFirst';
import type { WorkflowContext } from './workflowContext';
import type { WorkflowState } from './workflowState';

/** What goes on the image: the loaded source's files an instrument can load, or the selected file. */
export type ImageScope = 'source' | 'selection';

export const IMAGE_FORMATS: readonly ImageFormat[] = ['720k', '1440k', 'hfe-720k', 'hfe-1440k'];

/** The formats as the panel and the log name them, the same in both languages. */
export const IMAGE_FORMAT_LABELS: Readonly<Record<ImageFormat, string>> = {
  '720k': '720K IMG',
  '1440k': '1.44M IMG',
  'hfe-720k': '720K HFE',
  'hfe-1440k': '1.44M HFE',
};

/** The indices into the loaded files of those the scope puts on the image. */
export function imageFileIndices(loaded: LoadedSourceView, state: WorkflowState, scope: ImageScope): number[] {
  if (scope === 'source') return loaded.filesForImage(false);
  const node = state.selectedId ? loaded.node(state.selectedId) : null;
  const file = node ? selectedFile(node, (id) => loaded.node(id), state.files) : undefined;
  // The engine answers a node's file as a fresh record, so it is found by its path.
  const index = file ? state.files.findIndex((candidate) => candidate.path === file.path) : -1;
  return index >= 0 ? [index] : [];
}

/** IMAGE: ALL and IMAGE: SELECTED: a floppy image made by the engine, saved where the user says. */
export async function makeImage(ctx: WorkflowContext, format: ImageFormat, scope: ImageScope): Promise<void> {
  const state = ctx.state();
  const loaded = state.loaded;
  if (!canUseSource(state) || !loaded) {
    selectSourceFirst(ctx, () => ctx.logText('image.skipped'));
    return;
  }
  const indices = imageFileIndices(loaded, state, scope);
  const request = loaded.imageRequest(format, '', indices);
  const total = indices.length;
  const token = ctx.activity.startActivity('makingImage', { current: 0, total });
  ctx.logText('image.started', { format: IMAGE_FORMAT_LABELS[format], count: total });
  try {
    // Refused before a byte is read: a selection larger than the disk is never held.
    ctx.engine.checkImageRoom(request);
    const contents: Uint8Array[] = [];
    for (const index of indices) {
      const entry = state.sourceEntries[index];
      if (!entry) throw new Error('No readable file bytes are available.');
      contents.push(await readEntryBytes(ctx.engine, entry));
      ctx.activity.progressActivity(token, { current: contents.length, total });
    }
    const made = ctx.engine.makeImage(request, contents);
    const path = await ctx.platform.saveBytes(ctx.text('image.saveDialogTitle'), ctx.engine.imageFileName(request), made.bytes);
    if (path === null) {
      ctx.activity.finishActivity(token, 'done');
      ctx.logText('image.saveCancelled');
      return;
    }
    for (const placed of made.record.files) ctx.logText('image.placed', { path: placed.path, shortName: placed.shortName });
    ctx.update({ lcdStatus: 'imageSaved' });
    ctx.activity.finishActivity(token, 'imageSaved', { current: total, total });
    ctx.logText('image.saved', { path });
  } catch (failure) {
    const reason = ctx.failureText(failure);
    ctx.activity.failActivityRun(token, reason);
    ctx.logText('image.failed', { reason });
  }
}
