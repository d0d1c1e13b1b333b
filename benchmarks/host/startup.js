// Notes, as wall-clock milliseconds, the page's first frame and the first
// frame in which its LCD is on screen (WebKitGTK gives no paint timing).
(function watch() {
  if (location.protocol !== 'vexmoor:') return;
  const now = () => Math.round(performance.timeOrigin + performance.now());
  const look = () => {
    window.__vexmoorFirstFrame ??= now();
    const lcd = document.querySelector('[aria-label="Disk status display"]');
    if (lcd && lcd.getBoundingClientRect().width > 0) {
      window.__vexmoorLcdFrame = now();
      return;
    }
    requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
})();
