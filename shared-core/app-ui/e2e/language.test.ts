import { afterEach, describe, expect, inject, it } from 'vitest';
import en from '../../app/texts/en.json';
import ru from '../../app/texts/ru.json';
import { openPanel, readyPanel, type Session } from './browser';
import * as ui from './selectors';

let session: Session | undefined;
afterEach(async () => {
  await session?.close();
  session = undefined;
});

const TABLES = { en, ru } as const;
const PAGES: ui.ModePage[] = ['rescue', 'data', 'test', 'log', 'info'];
const ACTIONS: ui.ExportAction[] = ['readDisk', 'backupDisk', 'scanDisk', 'exportMidi', 'exportSysex', 'generateReport'];

// The keyed texts of the controls that are always drawn, as the page shows them.
async function shownTexts(session: Session): Promise<string[]> {
  const { page } = session;
  return [
    ...(await Promise.all(PAGES.map((which) => ui.modeButton(page, which).textContent()))),
    ...(await Promise.all(ACTIONS.map((action) => ui.actionLabel(page, action).textContent()))),
    (await ui.lcdMessage(page).textContent())?.replace('▌', '') ?? '',
  ].map((shown) => shown ?? '');
}

function tableTexts(language: ui.Language): string[] {
  const table: Record<string, string> = TABLES[language];
  return [
    ...PAGES.map((which) => table[`page.${which}`] ?? ''),
    ...ACTIONS.map((action) => table[`actions.${action}.label`] ?? ''),
    table['lcd.insertDisk'] ?? '',
  ];
}

describe('the language switch', () => {
  it('changes every keyed text at once, and the choice survives a reload', async () => {
    session = await openPanel(inject('pageUrl'));
    const { page } = session;
    expect(await shownTexts(session)).toEqual(tableTexts('en'));

    await ui.languageButton(page, 'ru').click();
    expect(await shownTexts(session)).toEqual(tableTexts('ru'));
    expect(await ui.languageButton(page, 'ru').getAttribute('aria-pressed')).toBe('true');

    await page.reload();
    await readyPanel(page);
    expect(await shownTexts(session)).toEqual(tableTexts('ru'));

    await ui.languageButton(page, 'en').click();
    expect(await shownTexts(session)).toEqual(tableTexts('en'));
    await page.reload();
    await readyPanel(page);
    expect(await shownTexts(session)).toEqual(tableTexts('en'));
    expect(session.pageErrors).toEqual([]);
  });
});
