import { afterEach, describe, expect, it } from 'vitest';
import { text } from '../i18n/text';
import type { FakeEngine } from '../testing/fakeEngine';
import { workflowHarness } from '../testing/workflowHarness';

let harness: ReturnType<typeof workflowHarness>;
afterEach(() => harness.dispose());

/** The engine's module as it loads in the background: the test says when it has loaded, or failed. */
function loadingModule() {
  let finish: (engine: FakeEngine) => void = () => undefined;
  let fail: (reason: Error) => void = () => undefined;
  let given: FakeEngine | undefined;
  return {
    engineLoading(engine: FakeEngine) {
      given = engine;
      return new Promise<FakeEngine>((resolve, reject) => {
        finish = resolve;
        fail = reject;
      });
    },
    async loaded() {
      finish(given!);
      await Promise.resolve();
      await Promise.resolve();
    },
    async failed() {
      fail(new Error('404'));
      await new Promise((resolve) => setTimeout(resolve, 0));
    },
  };
}

describe('the main window while the engine loads', () => {
  it('starts without the engine’s lines, then puts its opening lines before any others', async () => {
    const module = loadingModule();
    harness = workflowHarness({ engineLoading: module.engineLoading });
    expect(harness.state()).toMatchObject({ engineReady: false, logLines: [], rawImageStatusText: '' });
    expect(harness.workflow.noSourceCategories()).toEqual([]);

    harness.workflow.setLanguage('ru');
    harness.workflow.setPage('log');
    await module.loaded();
    expect(harness.state()).toMatchObject({ engineReady: true, language: 'ru', page: 'log' });
    expect(harness.state().rawImageStatusText).not.toBe('');
    expect(harness.log()).toEqual([text('ru', 'log.ready'), text('ru', 'log.readOnly')]);
    expect(harness.workflow.noSourceCategories().length).toBeGreaterThan(0);
  });

  it('runs the actions asked meanwhile once it is there, in the order asked', async () => {
    const module = loadingModule();
    harness = workflowHarness({ engineLoading: module.engineLoading });
    harness.workflow.loadMock();
    harness.workflow.logListing();
    harness.workflow.setBackupMode('file-plus-raw');
    expect(harness.state().source).toBeUndefined();

    await module.loaded();
    expect(harness.state()).toMatchObject({ source: { kind: 'mock' }, backupMode: 'file-plus-raw' });
    expect(harness.state().files).toHaveLength(2);
    expect(harness.log().slice(0, 2)).toEqual([text('en', 'log.ready'), text('en', 'log.readOnly')]);
    expect(harness.log().at(-1)).toMatch(/^Current listing: 2 files/);
  });

  it('leaves the actions asked meanwhile undone when the module fails to load', async () => {
    const module = loadingModule();
    harness = workflowHarness({ engineLoading: module.engineLoading });
    harness.workflow.loadMock();
    const saving = harness.workflow.saveLog();
    await module.failed();
    expect(harness.state()).toMatchObject({ engineReady: false, source: undefined, logLines: [] });
    expect(harness.downloads).toEqual([]);
    void saving;
  });
});
