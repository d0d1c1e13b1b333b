// Notes the first frame in which the page's LCD is on screen (wall-clock ms).
(function watch() {
  if (location.protocol !== 'vexmoor:') return;
  const look = () => {
    const lcd = document.querySelector('[data-testid="lcd"], [aria-label="LCD"], .lcd');
    if (lcd && lcd.getBoundingClientRect().width > 0) {
      window.__vexmoorLcdFrame = Math.round(performance.timeOrigin + performance.now());
      return;
    }
    requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
})();
