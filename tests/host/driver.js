// Runs inside every window of the desktop program (test build only), once per
// page load, and drives the page through the real command bridge. Every
// check prints "PASS name" or "FAIL name: why"; "DONE" from the main window
// ends the program. The detached browser window only acts in its own phase.
(async () => {
  // A start-up benchmark's marks go out before the driver's own messages can delay the first frame.
  await window.__vexmoorStartupMarks;
  const test = window.webkit.messageHandlers.vexmoorTest;
  // The page's developer warnings, read by the checks below (an engine worker that did not start warns).
  const warnings = [];
  const warn = console.warn.bind(console);
  console.warn = (...parts) => {
    warnings.push(parts.map(String).join(' '));
    warn(...parts);
  };
  const hook = (op, args = {}) => test.postMessage({ op, ...args });
  const log = (text) => hook('log', { text });
  const env = (name) => hook('env', { name });
  const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
  let failures = 0;
  const check = (name, ok, why = '') => {
    if (!ok) failures += 1;
    return log(ok ? `PASS ${name}` : `FAIL ${name}: ${why}`);
  };
  const finish = async () => {
    await log(failures === 0 ? 'DONE ok' : `DONE with ${failures} failures`);
    await hook('done', { code: failures === 0 ? 0 : 1 });
  };
  const host = window.webkit.messageHandlers.vexmoor;
  const call = (command, args = {}) => host.postMessage({ command, args });
  // The failure text of a call that must fail; null when it succeeded.
  const failureOf = (promise) => promise.then(() => null, (error) => (error instanceof Error ? error.message : String(error)));
  const waitFor = async (test, ms) => {
    for (const start = Date.now(); Date.now() - start < ms; await sleep(100)) if (test()) return true;
    return test();
  };

  if (location.protocol !== 'vexmoor:') {
    // A page of another origin in the main window: the host must refuse it.
    const refused = await failureOf(call('default_output_folder'));
    await check('foreign page refused', refused === "Command refused: the page is not Vexmoor's own.", String(refused));
    const windowRefused = await failureOf(window.webkit.messageHandlers.vexmoorWindows.postMessage({ op: 'current' }));
    await check('foreign page refused the window interface', windowRefused !== null, 'answered');
    await finish();
    return;
  }

  const phase = await env('VEXMOOR_TEST_PHASE');
  const work = await env('VEXMOOR_TEST_WORK');
  // The two windows share the page's storage: the main window asks under this key, the detached one
  // answers under the other.
  const ASK = 'hostTest.dockBack';
  const READY = 'hostTest.detachedReady';
  const buttonNamed = (label) => Array.from(document.querySelectorAll('button')).find((button) => button.textContent?.trim() === label);

  if (new URLSearchParams(location.search).get('browser') === 'detached') {
    if (phase !== 'detached') return;
    const subtitle = () => document.querySelector('[data-testid="detached-subtitle"]')?.textContent ?? '';
    await check('detached window shows the main window’s source', await waitFor(() => /^Mock SY disk folder \/ \d+ files$/.test(subtitle()), 15000), subtitle());
    localStorage.setItem(READY, 'yes');
    await waitFor(() => localStorage.getItem(ASK) !== null, 30000);
    buttonNamed('Dock Back')?.click();
    return;
  }

  await check('page from the embedded files', await waitFor(() => document.title === 'Vexmoor' && document.getElementById('root')?.childElementCount > 0, 10000), document.body.innerText.slice(0, 200));

  if (phase === 'commands') {
    // The web process's font setup: a list's names this machine has no face for (those only Apple systems
    // have) lead at once to the face the rest of the list gives, and the face stays the one the list gives.
    const appleOnly = ['-apple-system', 'blinkmacsystemfont', '"sf pro text"', '"helvetica neue"', '"sf mono"', 'menlo', 'monaco'];
    const context = document.createElement('canvas').getContext('2d');
    const shapeIn = (fonts) => {
      context.font = `800 40px ${fonts}`;
      const shape = context.measureText('Vexmoor Дискета 0123 Mg');
      return [shape.width, shape.actualBoundingBoxAscent, shape.actualBoundingBoxDescent].map((value) => value.toFixed(2)).join(' ');
    };
    for (const property of ['--ui-font', '--mono-font']) {
      const names = getComputedStyle(document.documentElement).getPropertyValue(property).split(',').map((name) => name.trim());
      const known = names.filter((name) => !appleOnly.includes(name.toLowerCase()));
      const list = shapeIn(names.join(', '));
      await check(`${property} draws the face of its known names`, list === shapeIn(known.join(', ')), `${list} against ${shapeIn(known.join(', '))}`);
      await check(`${property} first name resolves as the list`, shapeIn(names[0]) === list, `${shapeIn(names[0])} against ${list}`);
    }

    const missing = await fetch('/gui/no-such-picture.jpg');
    await check('missing page file answers 404', missing.status === 404, String(missing.status));
    const [plain, detached] = await Promise.all(['/', 'index.html?browser=detached'].map((path) => fetch(path).then((r) => r.text())));
    await check('detached query serves the same document', plain === detached && plain.includes('id="root"'));
    const engine = await fetch('engine/vexmoor-engine.wasm');
    await check('engine served as wasm', engine.headers.get('content-type') === 'application/wasm', engine.headers.get('content-type'));

    const home = await env('HOME');
    await check('default_output_folder', (await call('default_output_folder')) === `${home}/Documents/Vexmoor/Exports`);
    await hook('answerDialog', { value: `${work}/picked` });
    await check('choose_backup_destination picked', (await call('choose_backup_destination')) === `${work}/picked`);
    const cancelled = await failureOf(call('choose_backup_destination'));
    await check('choose_backup_destination cancelled', cancelled === 'Output folder selection was cancelled.', String(cancelled));
    await hook('answerDialog', { value: `${work}/saved/log.txt` });
    await check('choose_save_file picked', (await call('choose_save_file', { title: 'Save Vexmoor log', defaultName: 'session_log.txt' })) === `${work}/saved/log.txt`);
    await check('choose_save_file cancelled', (await call('choose_save_file', { title: 'Save', defaultName: 'x.txt' })) === null);

    await check('write_text_file', (await call('write_text_file', { path: `${work}/written/new/deep/text.txt`, contents: 'Grüße\n' })) === null);
    await call('write_binary_file', { path: `${work}/written/empty.bin`, bytes: [] });
    await call('write_binary_file', { path: `${work}/written/bytes.bin`, bytes: [0, 1, 127, 128, 255] });
    const badBytes = await failureOf(call('write_binary_file', { path: `${work}/written/bad.bin`, bytes: [256] }));
    await check('write_binary_file refuses a bad byte', badBytes === 'Command write_binary_file: the argument bytes must be a list of byte values 0..255.', String(badBytes));
    await call('write_binary_file', { path: `${work}/written/base64.bin`, bytes: 'AAF/gP8=' });
    const badBase64 = await failureOf(call('write_binary_file', { path: `${work}/written/bad64.bin`, bytes: 'AAF/gP8' }));
    await check('write_binary_file refuses bad base64', String(badBase64).startsWith('Command write_binary_file: the argument bytes is not base64 text'), String(badBase64));
    const blocked = await failureOf(call('write_text_file', { path: `${work}/written/empty.bin/x.txt`, contents: 'x' }));
    await check('write_text_file failure names its cause', String(blocked).startsWith('Could not create folder'), String(blocked));
    const unknown = await failureOf(call('format_disk'));
    await check('unknown command', unknown === 'Unknown command.', String(unknown));

    const info = await call('create_export_package', { parentDestination: `${work}/cmd-out` });
    await check('create_export_package', Object.keys(info).length === 14 && info.package_path.endsWith(info.package_name), JSON.stringify(info));
    const disk = await call('create_disk_package', { parentDestination: `${work}/cmd-out` });
    await check('create_disk_package makes a new folder', disk.package_path !== info.package_path);
    await check('ensure_package_structure', (await call('ensure_package_structure', { packagePath: disk.package_path })) === null);
    const stats = await call('copy_directory_to_original_files', { sourcePath: `${work}/disk`, packagePath: disk.package_path });
    await check('copy_directory_to_original_files', stats.files_copied > 0 && stats.errors.length === 0, JSON.stringify(stats));
    await call('copy_file_to_package', { sourcePath: `${work}/disk/ONE_NOTE.M01`, destinationPath: `${disk.package_path}/raw/one.bin` });
    await call('write_report_files', { packagePath: disk.package_path, reportTxt: 'report', reportJson: '{}' });
    await call('write_session_log', { packagePath: disk.package_path, logTxt: 'log' });
    await log(`DISK_PACKAGE ${disk.package_path}`);
    const noPackage = await failureOf(call('write_session_log', { packagePath: `${work}/none`, logTxt: 'x' }));
    await check('write_session_log without a package', noPackage !== null);

    await check('reveal_in_finder', (await call('reveal_in_finder', { path: disk.package_path })) === null);
    const status = await failureOf(call('reveal_in_finder', { path: `${work}/fail-me` }));
    await check('reveal_in_finder exit status', status === 'Open folder command failed with status: exit code: 3', String(status));
    const notFolder = await failureOf(call('reveal_in_finder', { path: `${work}/none` }));
    await check('reveal_in_finder not a folder', String(notFolder).startsWith('Open folder command failed: '), String(notFolder));
    await check('open_external_url', (await call('open_external_url', { url: 'https://example.org/vexmoor' })) === null);
    const refusedUrl = await failureOf(call('open_external_url', { url: 'HTTPS://example.org/' }));
    await check('open_external_url refuses other schemes', refusedUrl === 'Only HTTP(S) URLs can be opened.', String(refusedUrl));

    // The window interface: the detached browser made, found, focused, closed; resizing refused.
    const windows = window.webkit.messageHandlers.vexmoorWindows;
    const heard = [];
    window.addEventListener('vexmoor-window', (event) => heard.push(`${event.detail.label}:${event.detail.event}`));
    await check('current window', (await windows.postMessage({ op: 'current' })) === 'main');
    await check('no browser window yet', (await windows.postMessage({ op: 'exists', label: 'container-browser' })) === false);
    await windows.postMessage({ op: 'create', label: 'container-browser', url: 'index.html?browser=detached', title: 'Vexmoor — Container Browser', width: 900, height: 600, minWidth: 900, minHeight: 600 });
    const again = await failureOf(windows.postMessage({ op: 'create', label: 'container-browser', url: 'index.html?browser=detached' }));
    await check('one browser window at most', again !== null);
    await check('browser window exists', (await windows.postMessage({ op: 'exists', label: 'container-browser' })) === true);
    await windows.postMessage({ op: 'show', label: 'container-browser' });
    await windows.postMessage({ op: 'focus', label: 'container-browser' });
    for (const op of ['setSize', 'setPosition', 'setTitle']) {
      const refused = await failureOf(windows.postMessage({ op, label: 'main', width: 900, height: 600, title: 'x' }));
      await check(`${op} refused`, refused === `Window operation ${op} is not permitted.`, String(refused));
    }
    const other = await failureOf(windows.postMessage({ op: 'create', label: 'other', url: 'index.html' }));
    await check('other labels cannot be created', other === 'Only the container-browser window can be created.', String(other));
    await windows.postMessage({ op: 'close', label: 'container-browser' });
    await check('created and destroyed heard', await waitFor(() => heard.includes('container-browser:destroyed'), 5000), heard.join(','));
    await check('created heard first', heard[0] === 'container-browser:created', heard.join(','));

    // The minimum size holds against a smaller request.
    await hook('resizeWindow', { width: 400, height: 300 });
    await sleep(300);
    const size = await hook('windowSize');
    await check('minimum window size', size.width >= 820 && size.height >= 560, JSON.stringify(size));

    // A page may not leave the origin.
    location.href = 'https://example.org/';
    await sleep(500);
    await check('navigation away refused', location.protocol === 'vexmoor:', location.href);

    // INFO's telephone and mail links, clicked as a user clicks, go to the system; links of any other
    // scheme, or these spelled otherwise, go nowhere. The script checks xdg-open's notes against these lines.
    const clickLink = async (link) => {
      // The INFO page may still be moving into place: click where the link
      // has come to rest, or the first click can land beside it.
      let box = link.getBoundingClientRect();
      for (let tries = 0; tries < 40; tries += 1) {
        await sleep(50);
        const next = link.getBoundingClientRect();
        const resting = next.left === box.left && next.top === box.top;
        box = next;
        if (resting) break;
      }
      await hook('click', { x: box.left + Math.min(8, box.width / 2), y: box.top + box.height / 2 });
      await sleep(300);
    };
    document.querySelector('button[data-page="info"]')?.click();
    await waitFor(() => document.querySelector('.contact-box a[href^="mailto:"]'), 3000);
    for (const link of document.querySelectorAll('.contact-box a[href^="tel:"], .contact-box a[href^="mailto:"]')) {
      link.scrollIntoView({ block: 'center' });
      await log(`SYSTEM_LINK ${link.getAttribute('href')}`);
      await clickLink(link);
    }
    const others = document.createElement('div');
    others.style.cssText = 'position:fixed;left:40px;top:40px;z-index:99999;display:flex;flex-direction:column;gap:12px;background:#fff;padding:8px';
    for (const href of ['sms:+15550100177', 'TEL:+15550100999', 'Mailto:other@brannock.example', 'file:///etc/hostname', 'ftp://example.org/vexmoor', 'callto:+15550100888']) {
      const link = document.createElement('a');
      link.href = href;
      link.textContent = href;
      others.append(link);
    }
    document.body.append(others);
    for (const link of others.querySelectorAll('a')) {
      await log(`DROPPED_LINK ${link.getAttribute('href')}`);
      await clickLink(link);
    }
    others.remove();
    await check('system links leave the page where it is', location.protocol === 'vexmoor:' && Boolean(document.querySelector('.contact-box')), location.href);

    // The foreign page below starts a new count: stop here if anything failed.
    if (failures > 0) {
      await finish();
      return;
    }
    await log('FOREIGN next');
    await hook('loadForeign', { uri: 'data:text/html,<title>elsewhere</title><p>elsewhere</p>' });
    return;
  }

  if (phase === 'startup') {
    await finish();
    return;
  }

  if (phase === 'bench') {
    // A 1.44 MB floppy image written as bytes, against the same size as text, in turns: the bytes as
    // base64 text, encoded in the timed span as the page's writer does, and as the list of numbers the
    // page sent before.
    const size = 1474560;
    const image = Uint8Array.from({ length: size }, (_, i) => (i * 31 + 7) & 255);
    const base64 = (bytes) => {
      if (typeof bytes.toBase64 === 'function') return bytes.toBase64();
      let binary = '';
      for (let at = 0; at < bytes.length; at += 0x8000) binary += String.fromCharCode(...bytes.subarray(at, at + 0x8000));
      return btoa(binary);
    };
    const text = 'x'.repeat(size);
    const rounds = Number(await env('VEXMOOR_BENCH_ROUNDS') ?? 5);
    const times = { binary: [], list: [], text: [] };
    const timed = async (list, write) => {
      const start = performance.now();
      await write();
      list.push(performance.now() - start);
    };
    for (let round = 0; round < rounds; round += 1) {
      await timed(times.binary, () => call('write_binary_file', { path: `${work}/bench/image.bin`, bytes: base64(image) }));
      await timed(times.list, () => call('write_binary_file', { path: `${work}/bench/list.bin`, bytes: Array.from(image) }));
      await timed(times.text, () => call('write_text_file', { path: `${work}/bench/image.txt`, contents: text }));
    }
    const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
    await log(`BENCH writeBinaryMs ${median(times.binary).toFixed(1)}`);
    await log(`BENCH writeListMs ${median(times.list).toFixed(1)}`);
    await log(`BENCH writeTextMs ${median(times.text).toFixed(1)}`);
    await log(`BENCH base64Native ${typeof image.toBase64 === 'function'}`);
    await finish();
    return;
  }

  if (phase === 'detached') {
    localStorage.removeItem(ASK);
    localStorage.removeItem(READY);
    const heard = [];
    window.addEventListener('vexmoor-window', (event) => heard.push(event.detail.event));
    const count = (event) => heard.filter((kind) => kind === event).length;
    const browserExists = () => window.webkit.messageHandlers.vexmoorWindows.postMessage({ op: 'exists', label: 'container-browser' });
    const logText = () => document.querySelector('[data-testid="log"]')?.textContent ?? '';
    const pageShown = () => document.querySelector('[data-page][aria-pressed="true"]')?.getAttribute('data-page');
    const show = (which) => document.querySelector(`[data-page="${which}"]`)?.click();

    show('test');
    // The panel is drawn before the engine has loaded; its source buttons are enabled once it has.
    await waitFor(() => document.querySelector('[data-testid="mock-disk"]')?.disabled === false, 15000);
    document.querySelector('[data-testid="mock-disk"]')?.click();
    show('data');
    await waitFor(() => buttonNamed('DETACH'), 3000);
    buttonNamed('DETACH')?.click();
    await check('DETACH opens the browser window', await waitFor(() => count('created') === 1 && buttonNamed('FOCUS BROWSER'), 10000), heard.join(','));
    await check('the window is found by its label', (await browserExists()) === true);

    buttonNamed('FOCUS BROWSER')?.click();
    await sleep(500);
    const shown = await hook('windows');
    const browserWindow = shown.find((entry) => entry.title === 'Vexmoor — Container Browser');
    await check('a second press gives no second window', shown.length === 2 && count('created') === 1, JSON.stringify(shown));
    await check('browser window title and size', browserWindow?.width === 1350 && browserWindow?.height === 860, JSON.stringify(browserWindow));
    show('log');
    await check('no window failure logged', !/Detached browser window failed/.test(logText()), logText().slice(-300));

    await check('detached window ready', await waitFor(() => localStorage.getItem(READY) !== null, 20000));
    await sleep(1000);
    await check('screenshot of both windows', (await hook('screenshot', { path: `${work}/detached.png` })) === 0);

    // Dock Back in the detached window: it closes, and the main window shows DATA with DETACH again.
    localStorage.setItem(ASK, new Date().toISOString());
    await check('Dock Back closes the browser window', await waitFor(() => count('destroyed') === 1, 10000), heard.join(','));
    await check('the main window takes the browser back', await waitFor(() => buttonNamed('DETACH') && pageShown() === 'data', 5000), String(pageShown()));
    await check('the window is gone', (await browserExists()) === false);

    // DOCK in the main window closes the detached one.
    buttonNamed('DETACH')?.click();
    await check('DETACH opens it again', await waitFor(() => count('created') === 2 && buttonNamed('DOCK'), 10000), heard.join(','));
    buttonNamed('DOCK')?.click();
    await check('DOCK closes the browser window', await waitFor(() => count('destroyed') === 2, 10000), heard.join(','));
    await check('one window left', (await hook('windows')).length === 1 && (await browserExists()) === false);
    await finish();
    return;
  }

  if (phase === 'first') {
    localStorage.setItem('vexmoor.outputFolder', JSON.stringify({ label: `${work}/out`, savedAt: new Date().toISOString() }));
    await finish();
    return;
  }

  if (phase === 'backup') {
    const remembered = JSON.parse(localStorage.getItem('vexmoor.outputFolder') ?? 'null');
    await check('settings survive a restart', remembered?.label === `${work}/out`, JSON.stringify(remembered));

    // The folder input through a real click: the host's folder dialog, then every file with its path.
    const input = document.querySelector('[data-testid="folder-input"]');
    const delivered = new Promise((resolve) => input.addEventListener('change', () => resolve(Array.from(input.files, (file) => file.webkitRelativePath).sort()), { capture: true, once: true }));
    await hook('answerDialog', { value: `${work}/disk` });
    // The input itself is hidden behind the panel's Source Folder button.
    const target = document.querySelector('[data-source="sourceFolder"]') ?? input.closest('label') ?? input;
    target.scrollIntoView({ block: 'center' });
    const box = target.getBoundingClientRect();
    await hook('click', { x: box.left + Math.min(20, box.width / 2), y: box.top + box.height / 2 });
    const paths = await Promise.race([delivered, sleep(10000).then(() => null)]);
    await log(`DELIVERED ${JSON.stringify(paths)}`);
    await check('folder input delivered files', Array.isArray(paths) && paths.length > 0);
    await check('source loaded', await waitFor(() => document.querySelector('[data-testid="source-label"]')?.textContent === 'disk', 10000), document.querySelector('[data-testid="source-label"]')?.textContent);
    await check('source read in the engine worker', !warnings.some((line) => /engine worker/.test(line)), warnings.join(' | '));

    // The LCD shows its start-up frames for 15 s; the outcomes below are read from its normal lines.
    await waitFor(() => !document.querySelector('.lcd-live.booting, .lcd-live.welcome'), 20000);
    const backup = document.querySelector('[data-action="backupDisk"]');
    await waitFor(() => backup && !backup.disabled && backup.getAttribute('aria-disabled') !== 'true', 10000);
    backup?.click();
    await check('backup finished', await waitFor(() => /PACKAGE CREATED/.test(document.body.innerText), 30000), document.body.innerText.slice(-400));

    // A MIDI export of the same source: a second package.
    const exportMidi = document.querySelector('[data-action="exportMidi"]');
    await waitFor(() => exportMidi && !exportMidi.disabled, 10000);
    exportMidi?.click();
    await check('MIDI export finished', await waitFor(() => /MIDI EXPORT COMPLETE/.test(document.body.innerText), 30000), document.body.innerText.slice(0, 400));

    // The mock disk, from the test page, for the screenshot.
    const byText = (pattern) => Array.from(document.querySelectorAll('button')).find((button) => pattern.test(button.textContent ?? ''));
    byText(/^test$/i)?.click();
    await waitFor(() => byText(/mock disk/i)?.disabled === false, 15000);
    byText(/mock disk/i)?.click();
    const sourceLabel = () => document.querySelector('[data-testid="source-label"]')?.textContent ?? '';
    await check('mock disk loaded', await waitFor(() => /mock/i.test(sourceLabel()), 10000), sourceLabel());
    await sleep(1500);
    await check('screenshot', (await hook('screenshot', { path: `${work}/window.png` })) === 0);
    await finish();
  }
})().catch(async (error) => {
  await window.webkit.messageHandlers.vexmoorTest.postMessage({ op: 'log', text: `FAIL driver: ${error?.message ?? error}` });
  await window.webkit.messageHandlers.vexmoorTest.postMessage({ op: 'done', code: 1 });
});
