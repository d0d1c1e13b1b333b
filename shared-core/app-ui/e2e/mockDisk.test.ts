import { afterEach, describe, expect, it } from 'vitest';
import { inject } from 'vitest';
import { openPanel, type Session } from './browser';
import * as ui from './selectors';

let session: Session | undefined;
afterEach(async () => {
  await session?.close();
  session = undefined;
});

const meterName = async (session: Session): Promise<string> =>
  (await ui.progressMeter(session.page).getAttribute('aria-label')) ?? '';

describe('the mock disk', () => {
  it('loads from the test page and runs its 48-step scan to the end, step by step', async () => {
    session = await openPanel(inject('pageUrl'));
    const { page } = session;
    await ui.modeButton(page, 'test').click();
    await ui.mockDiskButton(page).click();
    await ui.modeButton(page, 'data').click();
    await expect.poll(() => ui.resultRows(page).count()).toBeGreaterThan(0);
    const files = Number((await ui.lcdStatsRight(page).textContent())?.match(/^(\d+) FILES$/)?.[1]);
    expect(files).toBeGreaterThan(0);

    await ui.modeButton(page, 'rescue').click();
    await ui.actionButton(page, 'scanDisk').click();
    // The meter climbs through the steps rather than jumping to the end.
    const seen = new Set<string>();
    await expect
      .poll(
        async () => {
          seen.add(await meterName(session!));
          return seen.has('Progress 48 of 48');
        },
        { timeout: 15_000, interval: 50 },
      )
      .toBe(true);
    const steps = [...seen].map((name) => Number(name.match(/^Progress (\d+) of 48$/)?.[1] ?? -1));
    expect(steps.filter((step) => step > 0 && step < 48).length).toBeGreaterThan(5);

    await ui.modeButton(page, 'log').click();
    const log = (await ui.logView(page).textContent()) ?? '';
    expect(log).toContain('Mock scan started. Progress meter test sequence is safe and uses synthetic data only.');
    expect(log).toContain(`Mock scan complete: ${files} synthetic files classified. Progress meter reached 100%.`);
    expect(session.pageErrors).toEqual([]);
  });
});
