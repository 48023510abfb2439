// A phone for the DevTools driver: touch emulation with a mobile viewport at a pixel ratio of 3,
// fingers as Input.dispatchTouchEvent sends them, and the game's picture on the page, so that
// back-buffer points (800 x 600) can be tapped and found in screenshots.

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export const PixelRatio = 3;

// Turns the browser's tab into a phone of `width` x `height` CSS pixels (upright when taller).
export async function emulatePhone(browser, width, height) {
  await browser.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  await browser.send('Emulation.setDeviceMetricsOverride', {
    width, height, deviceScaleFactor: PixelRatio, mobile: true,
    screenWidth: width, screenHeight: height,
    screenOrientation: width > height ? { type: 'landscapePrimary', angle: 90 }
                                      : { type: 'portraitPrimary', angle: 0 },
  });
}

// One finger or more: `points` are [x, y] pairs in CSS pixels, ids in order.
export async function touch(browser, type, points = []) {
  await browser.send('Input.dispatchTouchEvent', {
    type,
    touchPoints: points.map(([x, y], id) => ({ x, y, id, radiusX: 4, radiusY: 4, force: 1 })),
  });
}

// A finger put down and lifted at one place, as a player taps.
export async function tap(browser, x, y, holdMs = 60) {
  await touch(browser, 'touchStart', [[x, y]]);
  await sleep(holdMs);
  await touch(browser, 'touchEnd');
}

// A finger put down at `from` and drawn to `to` in `steps` moves before it lifts.
export async function swipe(browser, from, to, steps = 8) {
  await touch(browser, 'touchStart', [from]);
  for (let i = 1; i <= steps; ++i) {
    const at = [from[0] + (to[0] - from[0]) * i / steps, from[1] + (to[1] - from[1]) * i / steps];
    await touch(browser, 'touchMove', [at]);
    await sleep(16);
  }
  await touch(browser, 'touchEnd');
}

// Two fingers drawn apart from the centre, as a player zooms.
export async function pinch(browser, [cx, cy], spread = 120, steps = 8) {
  const at = (d) => [[cx - d, cy], [cx + d, cy]];
  await touch(browser, 'touchStart', at(10));
  for (let i = 1; i <= steps; ++i) {
    await touch(browser, 'touchMove', at(10 + spread * i / steps));
    await sleep(16);
  }
  await touch(browser, 'touchEnd');
}

// Where the game's picture is on the page (ScreenControls.js), and the band of the controls.
export async function pageLayout(browser) {
  return browser.evaluate('tilegameScreen.layout()');
}

// A back-buffer point in CSS pixels of the page.
export function pagePoint(layout, [x, y]) {
  const scale = layout.picture.width / 800;
  return [layout.picture.left + (x + 0.5) * scale, layout.picture.top + (y + 0.5) * scale];
}

// A back-buffer point in device pixels of a screenshot.
export function shotPoint(layout, point) {
  const [x, y] = pagePoint(layout, point);
  return [Math.floor(x * PixelRatio), Math.floor(y * PixelRatio)];
}
