// Marks, as wall-clock milliseconds, the page's way to its first drawn frame: this script's start (the
// document exists), the document's response, its parse's end (its module scripts have run), its first
// frame, the content's insertion and the first frame that shows it: the panel's LCD in the program, the
// marked panel on the bare baseline's page. WebKitGTK gives no paint timing: a frame is a
// requestAnimationFrame callback, the same in both. Besides: the page's WebAssembly compiles, its
// workers' starts, its first forced layout and the longest stall of its main thread on the way. The
// marks go to the host in one message once the content's frame is past (window.__vexmoorStartupMarks
// settles then).
(function watch() {
  if (location.protocol !== 'vexmoor:') return;
  const marks = [['page.scriptStart', performance.now()]];
  const mark = (name) => {
    if (!marks.some(([known]) => known === name)) marks.push([name, performance.now()]);
  };
  const content = () => document.querySelector('[aria-label="Disk status display"], [data-bench-frame]');
  document.addEventListener('DOMContentLoaded', () => mark('page.scriptsRun'));
  new MutationObserver((_, observer) => {
    if (!content()) return;
    mark('page.contentInserted');
    observer.disconnect();
  }).observe(document, { childList: true, subtree: true });

  // The first call of each, its start and its settling.
  const watchCall = (owner, key, name) => {
    const original = owner[key];
    if (typeof original !== 'function') return;
    owner[key] = function watched(...args) {
      mark(`page.${name}Start`);
      const result = original.apply(this, args);
      Promise.resolve(result).then(() => mark(`page.${name}Done`), () => mark(`page.${name}Failed`));
      return result;
    };
  };
  watchCall(WebAssembly, 'compileStreaming', 'wasmCompileStreaming');
  watchCall(WebAssembly, 'compile', 'wasmCompile');
  watchCall(WebAssembly, 'instantiate', 'wasmInstantiate');
  // The first layout a script forces (the panel measures its viewport while it is first drawn): its style
  // and layout apart from the script around it.
  const clientWidth = Object.getOwnPropertyDescriptor(Element.prototype, 'clientWidth');
  Object.defineProperty(Element.prototype, 'clientWidth', {
    configurable: true,
    get() {
      mark('page.forcedLayoutStart');
      const value = clientWidth.get.call(this);
      mark('page.forcedLayoutEnd');
      return value;
    },
  });
  const PageWorker = window.Worker;
  window.Worker = function Worker(...args) {
    mark('page.workerStart');
    return new PageWorker(...args);
  };
  window.Worker.prototype = PageWorker.prototype;

  // The longest gap between ticks of a 10 ms timer: the main thread was busy (or the timer throttled).
  let lastTick = performance.now();
  let stall = [lastTick, lastTick];
  const tick = () => {
    const now = performance.now();
    if (now - lastTick > stall[1] - stall[0]) stall = [lastTick, now];
    lastTick = now;
  };
  const ticker = setInterval(tick, 10);

  const send = () => {
    // The task that drew the content may itself be the longest stall: no tick has followed it yet.
    tick();
    clearInterval(ticker);
    const [navigation] = performance.getEntriesByType('navigation');
    if (navigation) marks.push(['page.documentFetch', navigation.fetchStart], ['page.documentResponse', navigation.responseEnd]);
    marks.push(['page.longestStallStart', stall[0]], ['page.longestStallEnd', stall[1]]);
    const text = marks.map(([name, at]) => `MARK ${name} ${(performance.timeOrigin + at).toFixed(1)}`).join('\n');
    return window.webkit.messageHandlers.vexmoorTest.postMessage({ op: 'log', text });
  };
  window.__vexmoorStartupMarks = new Promise((resolve) => {
    const look = () => {
      mark('page.firstFrame');
      const shown = content();
      if (shown && shown.getBoundingClientRect().width > 0) {
        mark('page.contentFrame');
        resolve(send());
        return;
      }
      requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
  });
})();
