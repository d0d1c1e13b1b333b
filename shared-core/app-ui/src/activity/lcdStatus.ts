import type { TextKey } from '../i18n/textTables';

/** The standing status word the LCD shows whenever no activity is on display. */
export type LcdStatus =
  | 'engineLoading'
  | 'insertDisk'
  | 'sourceSelected'
  | 'scanningFiles'
  | 'chooseSaveLocation'
  | 'backupComplete'
  | 'exportComplete'
  | 'reportSaved'
  | 'unsupportedFormat'
  | 'backupFailed'
  | 'kseqExperimental'
  | 'diskPackageCreated'
  | 'imageSaved';

export const INITIAL_LCD_STATUS: LcdStatus = 'insertDisk';

export const LCD_STATUS_TEXT_KEYS: Readonly<Record<LcdStatus, TextKey>> = {
  engineLoading: 'lcd.engineLoading',
  insertDisk: 'lcd.insertDisk',
  sourceSelected: 'lcd.sourceSelected',
  scanningFiles: 'lcd.scanningFiles',
  chooseSaveLocation: 'lcd.chooseSaveLocation',
  backupComplete: 'lcd.backupComplete',
  exportComplete: 'lcd.exportComplete',
  reportSaved: 'lcd.reportSaved',
  unsupportedFormat: 'lcd.unsupportedFormat',
  backupFailed: 'lcd.backupFailed',
  kseqExperimental: 'lcd.kseqExperimental',
  diskPackageCreated: 'lcd.diskPackageCreated',
  imageSaved: 'lcd.imageSaved',
};
