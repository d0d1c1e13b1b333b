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
    expect(await page.evaluate(() => document.documentElement.lang)).toBe('ru');

    await page.reload();
    await readyPanel(page);
    expect(await shownTexts(session)).toEqual(tableTexts('ru'));

    await ui.languageButton(page, 'en').click();
    expect(await shownTexts(session)).toEqual(tableTexts('en'));
    await page.reload();
    await readyPanel(page);
    expect(await shownTexts(session)).toEqual(tableTexts('en'));
    expect(await page.evaluate(() => document.documentElement.lang)).toBe('en');
    expect(session.pageErrors).toEqual([]);
  });

  // A one-line sub-text is cut with an ellipsis when it is too long: the Russian ones are written to fit.
  it('fits every Russian sub-text of the Export Center on its line', async () => {
    session = await openPanel(inject('pageUrl'));
    const { page } = session;
    await ui.languageButton(page, 'ru').click();
    const cut = await page.evaluate(() =>
      [...document.querySelectorAll<HTMLElement>('.export-overlay .action-sub')]
        .filter((sub) => sub.scrollWidth > sub.clientWidth)
        .map((sub) => sub.textContent),
    );
    expect(cut).toEqual([]);
  });
});
