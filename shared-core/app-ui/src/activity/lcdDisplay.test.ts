import { describe, expect, it } from 'vitest';
import { lcdGlows, lcdMessageIdentity, lcdTitleIdentity, type LcdGlowInput, type LcdIdentityInput } from './lcdDisplay';

const calm: LcdGlowInput = { viewActive: false, lcdStatus: 'sourceSelected', progressPhase: 'idle', startupPhase: 'ready' };

describe('lcdGlows', () => {
  it.each<[string, Partial<LcdGlowInput>, boolean]>([
    ['not when nothing happens', {}, false],
    ['while an activity is on display', { viewActive: true }, true],
    ['while the status says files are scanned', { lcdStatus: 'scanningFiles' }, true],
    ['during a backup', { progressPhase: 'backup' }, true],
    ['during an export', { progressPhase: 'export' }, true],
    ['while a report is written', { progressPhase: 'report' }, true],
    ['during a scan', { progressPhase: 'scan' }, true],
    ['not for a writer phase of its own', { progressPhase: 'file-backup' }, false],
    ['not after a finished scan', { progressPhase: 'complete' }, false],
    ['during the boot frames', { startupPhase: 'booting' }, true],
    ['during the welcome', { startupPhase: 'welcome' }, true],
  ])('glows %s', (_case, change, expected) => {
    expect(lcdGlows({ ...calm, ...change })).toBe(expected);
  });
});

const base: LcdIdentityInput = {
  startupPhase: 'ready',
  bootFrame: 5,
  language: 'en',
  viewActive: true,
  token: 3,
  frameCounter: 0,
  lcdStatus: 'sourceSelected',
};

function changes(change: Partial<LcdIdentityInput>, from: Partial<LcdIdentityInput> = {}): boolean {
  return lcdMessageIdentity({ ...base, ...from }) !== lcdMessageIdentity({ ...base, ...from, ...change });
}

describe('lcdMessageIdentity', () => {
  it.each<[string, Partial<LcdIdentityInput>, Partial<LcdIdentityInput>, boolean]>([
    ['every spinner tick of an activity', { frameCounter: 1 }, {}, true],
    ['a new run', { token: 4 }, {}, true],
    ['a language switch during an activity', { language: 'ru' }, {}, true],
    ['not a status change under an activity', { lcdStatus: 'scanningFiles' }, {}, false],
    ['a status change without an activity', { lcdStatus: 'kseqExperimental' }, { viewActive: false }, true],
    ['not a spinner tick without an activity', { frameCounter: 9 }, { viewActive: false }, false],
    ['not a language switch on a standing status', { language: 'ru' }, { viewActive: false }, false],
    ['each boot frame', { bootFrame: 2 }, { startupPhase: 'booting', bootFrame: 1 }, true],
    ['a language switch while booting', { language: 'ru' }, { startupPhase: 'booting' }, true],
    ['not a spinner tick while booting', { frameCounter: 3 }, { startupPhase: 'booting' }, false],
  ])('changes with %s', (_case, change, from, expected) => {
    expect(changes(change, from)).toBe(expected);
  });
});

describe('lcdTitleIdentity', () => {
  it('changes per boot frame and language while booting, and never afterwards', () => {
    const booting = { startupPhase: 'booting', bootFrame: 1, language: 'en' } as const;
    expect(lcdTitleIdentity(booting)).not.toBe(lcdTitleIdentity({ ...booting, bootFrame: 2 }));
    expect(lcdTitleIdentity(booting)).not.toBe(lcdTitleIdentity({ ...booting, language: 'ru' }));
    expect(lcdTitleIdentity({ ...booting, startupPhase: 'ready' })).toBe(
      lcdTitleIdentity({ startupPhase: 'ready', bootFrame: 5, language: 'ru' }),
    );
  });
});
