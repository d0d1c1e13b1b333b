import type { RunOperation } from '../activity/activityState';
import { joinFolderPath } from '../package/folderPath';
import type { PackageResult, ProgressPhase } from '../engine/records';
import { canUseSource } from './derived';
import { openFolder } from './openFolder';
import { resolveOutputFolder } from './outputFolder';
import { writePackage } from './packageRun';
import { recordPackage } from './recordPackage';
import { selectSourceFirst } from './selectSourceFirst';
import type { WorkflowContext } from './workflowContext';

export type ExportKind = 'midi' | 'sysex';

function exportRefused(ctx: WorkflowContext, message: string): void {
  ctx.update({
    lcdStatus: 'unsupportedFormat',
    progress: { phase: 'failed', completed: 0, total: ctx.state().files.length, message },
  });
}

/** EXPORT MIDI: explains why it cannot export, or writes a MIDI package. */
export async function exportMidi(ctx: WorkflowContext): Promise<void> {
  const state = ctx.state();
  if (!canUseSource(state)) {
    selectSourceFirst(ctx, () => ctx.logText('log.midiExportNoSource'));
    return;
  }
  if (!state.facts?.canExportMidi) {
    if (state.facts?.midiDecoderPending) {
      ctx.logText('log.midiExportT01Unavailable');
      ctx.logText('log.midiExportNextStep');
      exportRefused(ctx, ctx.text('log.midiExportT01Unavailable'));
    } else {
      ctx.logText('log.midiExportNoSupportedData');
      exportRefused(ctx, ctx.text('log.midiExportNoSupportedData'));
    }
    ctx.activity.showNotice('noMidiExported');
    return;
  }
  const folder = state.outputFolder ?? (await resolveOutputFolder(ctx));
  if (folder) await runExport(ctx, folder, 'midi');
}

/** Voice SysEx Bank (.syx): explains why nothing converts, or writes a voice SysEx package. */
export async function exportSysex(ctx: WorkflowContext): Promise<void> {
  const state = ctx.state();
  if (!canUseSource(state)) {
    selectSourceFirst(ctx, () => ctx.logText('log.sysexExportNoSource'));
    return;
  }
  if (!state.facts?.canRunSysexExport) {
    ctx.logText('log.sysexExportSkipped');
    ctx.logText('log.sysexVoiceSoundCandidates', { count: state.facts?.sysexSummary.voiceSoundCandidates ?? 0 });
    ctx.logText('log.sysexRawPreserved');
    exportRefused(ctx, `${ctx.text('sysex.noFilesFound')} ${ctx.text('sysex.rawPreserved')}.`);
    ctx.activity.showNotice('noValidSysex', ctx.text('sysex.lcdRawPreserved'));
    return;
  }
  const folder = state.outputFolder ?? (await resolveOutputFolder(ctx));
  if (folder) await runExport(ctx, folder, 'sysex');
}

function exportOperation(kind: ExportKind, phase: ProgressPhase): RunOperation {
  if (kind === 'midi') return 'decodingKxx';
  return phase === 'export' ? 'writingSysex' : 'convertingVoices';
}

async function runExport(ctx: WorkflowContext, folder: string, kind: ExportKind): Promise<void> {
  const total = ctx.state().sourceEntries.length;
  const token = ctx.activity.startActivity(kind === 'midi' ? 'decodingKxx' : 'exportingSysex', { current: 0, total });
  try {
    const { result, path } = await writePackage(ctx, kind === 'midi' ? 'midi' : 'voice-sysex', folder, (progress) => {
      ctx.update({ progress });
      ctx.activity.progressActivity(token, {
        operation: exportOperation(kind, progress.phase),
        current: progress.completed,
        total: progress.total,
        detail: progress.message,
      });
    });
    recordPackage(ctx, result, path);
    await finishExport(ctx, result, kind, path, token);
  } catch (failure) {
    // An export that fails shows ERROR with its message on the LCD; the log and the status stay.
    const message = ctx.failureText(failure);
    ctx.activity.failActivityRun(token, message);
    console.warn(`[Vexmoor] ${kind} export failed: ${message}`);
  }
}

async function finishExport(
  ctx: WorkflowContext,
  result: PackageResult,
  kind: ExportKind,
  packagePath: string,
  token: number,
): Promise<void> {
  const fileCount = ctx.state().files.length;
  const exported = kind === 'midi' ? result.midiExported : result.sysexExported;
  ctx.update({
    lcdStatus: kind === 'midi' && result.kseqAttempted !== 0 ? 'kseqExperimental' : 'exportComplete',
    progress: {
      phase: 'export',
      completed: exported,
      total: fileCount,
      message: `${kind === 'midi' ? 'MIDI' : 'SYSEX'} export complete.`,
    },
  });
  const openAfter = ctx.platform.hostMode && exported > 0;
  if (kind === 'midi') {
    const total = result.midiDecode.kxxFilesFound || fileCount;
    ctx.activity.progressActivity(token, { operation: 'exportingMidi', current: exported, total });
    ctx.log(
      `MIDI export complete: ${exported} MIDI file(s) available, including ${result.kseqConverted} KSEQ conversion(s). ` +
        `${result.rawExported} unsupported/raw file(s) preserved.`,
    );
    for (const failure of result.kseqFailures) ctx.log(`KSEQ preserved as raw; conversion unsupported: ${failure}`);
    if (openAfter) await openFolder(ctx, joinFolderPath(packagePath, 'midi'), 'MIDI', false);
    ctx.activity.finishActivity(token, exported > 0 ? 'midiExportComplete' : 'noMidiExported', {
      current: exported,
      total,
    });
    return;
  }
  const summary = result.sysexExport;
  ctx.log('SysEx export started.');
  ctx.log(`Ready SysEx blocks: ${summary.readySysExFiles}.`);
  ctx.log(`Voice/Sound candidates: ${summary.voiceSoundCandidates}.`);
  ctx.log(`Voice/Sound converted: ${summary.voiceSoundConverted}.`);
  ctx.log(`Unsupported Voice/Sound preserved as raw: ${summary.unsupportedVoiceSound}.`);
  if (exported > 0) {
    ctx.log(`SysEx export complete: ${exported} files.`);
    if (openAfter) await openFolder(ctx, joinFolderPath(packagePath, 'sysex'), 'SysEx', false);
    ctx.activity.finishActivity(token, 'sysexExportComplete', {
      current: exported,
      total: fileCount,
      detail: ctx.text('lcd.filesExported', { count: exported }),
    });
    return;
  }
  ctx.logText('sysex.noValidCreated');
  ctx.logText('log.sysexVoiceSoundCandidates', { count: summary.voiceSoundCandidates });
  ctx.logText('log.sysexRawPreserved');
  ctx.activity.finishActivity(token, 'noValidSysex', {
    current: 0,
    total: fileCount,
    detail: ctx.text('sysex.lcdRawPreserved'),
  });
}
