import { backupDisk } from './backup';
import type { ExportAction } from './exportCenter';
import { exportMidi, exportSysex } from './exports';
import { generateReport } from './saving';
import { scanDisk } from './scan';
import { refreshSource } from './sourceLoading';
import type { WorkflowContext } from './workflowContext';

/** The Export Center's buttons: one action at a time. */
export async function runAction(ctx: WorkflowContext, action: ExportAction): Promise<void> {
  if (ctx.activity.isBusy()) {
    ctx.logText('lcd.activity.operationInProgress');
    return;
  }
  // SCAN DISK is the one action that may (re)start the mock meter test.
  if (action !== 'scanDisk') ctx.stopMockScan();
  switch (action) {
    case 'readDisk':
      return refreshSource(ctx);
    case 'scanDisk':
      return scanDisk(ctx);
    case 'backupDisk':
      return backupDisk(ctx);
    case 'exportMidi':
      return exportMidi(ctx);
    case 'exportSysex':
      return exportSysex(ctx);
    case 'generateReport':
      return generateReport(ctx);
  }
}
