import { canUseSource, hasOutput, lcdStatusAfterLoad } from './derived';
import { MOCK_SCAN_INTERVAL_MS, MOCK_SCAN_STEPS, mockScanProgress } from './mockScan';
import type { WorkflowContext } from './workflowContext';

const NO_SOURCE = 'No source selected. Use folder, image, or mock mode.';

/** The meter test on the mock disk: 48 steps of 125 ms on synthetic data. */
export function runMockScan(ctx: WorkflowContext): void {
  ctx.stopMockScan();
  const token = ctx.activity.startActivity('scanningDisk', { current: 0, total: MOCK_SCAN_STEPS });
  ctx.log('Mock scan started. Progress meter test sequence is safe and uses synthetic data only.');
  ctx.update({ lcdStatus: 'scanningFiles', progress: mockScanProgress(0) });
  let step = 0;
  ctx.startMockScanTimer(() => {
    step += 1;
    const progress = mockScanProgress(step);
    ctx.update({ progress });
    ctx.activity.progressActivity(token, { current: step, total: MOCK_SCAN_STEPS, detail: progress.message });
    if (step < MOCK_SCAN_STEPS) return;
    ctx.stopMockScan();
    ctx.update({ lcdStatus: hasOutput(ctx.state()) ? 'sourceSelected' : 'chooseSaveLocation' });
    ctx.activity.finishActivity(token, 'scanComplete', { current: MOCK_SCAN_STEPS, total: MOCK_SCAN_STEPS });
    ctx.log(
      `Mock scan complete: ${ctx.state().files.length} synthetic files classified. Progress meter reached 100%.`,
    );
  }, MOCK_SCAN_INTERVAL_MS);
}

/** SCAN DISK: every file was analysed when it was read, so the scan reports the results again. */
export function scanDisk(ctx: WorkflowContext): void {
  const state = ctx.state();
  if (state.source?.kind === 'mock') {
    runMockScan(ctx);
    return;
  }
  ctx.stopMockScan();
  const { loaded } = state;
  if (!canUseSource(state) || !loaded) {
    ctx.log(NO_SOURCE);
    ctx.update({ lcdStatus: 'insertDisk' });
    return;
  }
  const count = state.files.length;
  ctx.logText('log.scanStarted');
  ctx.logText('log.scanningFiles', { count });
  const token = ctx.activity.startActivity('scanningDisk', { current: 0, total: count });
  ctx.update({
    lcdStatus: 'scanningFiles',
    progress: { phase: 'scan', completed: 0, total: count, message: ctx.text('log.scanningFiles', { count }) },
  });
  try {
    ctx.logMessages(loaded.classificationMessages());
    ctx.logMessages(loaded.scanSummaryMessages());
  } catch (failure) {
    const message = ctx.failureText(failure);
    ctx.log(message);
    ctx.activity.failActivityRun(token, message);
    return;
  }
  ctx.update({
    progress: { phase: 'complete', completed: count, total: count, message: 'Scan complete.' },
    lcdStatus: (state.facts?.unsupported ?? 0) > 0 ? 'unsupportedFormat' : lcdStatusAfterLoad(ctx.state()),
  });
  ctx.activity.finishActivity(token, 'scanComplete', { current: count, total: count });
}

/** The test page's SCAN DISK: one line on the current listing, nothing else. */
export function logListing(ctx: WorkflowContext): void {
  const { files, facts } = ctx.state();
  ctx.log(
    files.length === 0
      ? NO_SOURCE
      : `Current listing: ${files.length} files, ${facts?.unsupported ?? 0} unsupported preserved as raw.`,
  );
}
