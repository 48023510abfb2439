// A small driver of headless Chromium over the DevTools protocol on a pipe (no packages
// needed): open a page, evaluate, click, take screenshots, collect console errors.

import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export class Browser {
  // `extra` are further command-line switches (a language: --lang=ja).
  static async launch(executable, { width = 800, height = 600, extra = [] } = {}) {
    const profile = mkdtempSync(join(tmpdir(), 'tilegame-chromium-'));
    const args = [
      '--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      '--remote-debugging-pipe', '--no-first-run', '--no-default-browser-check',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--disable-quic', '--disable-extensions', '--mute-audio',
      // Containers often have a small /dev/shm; the renderer's shared memory goes to /tmp.
      '--disable-dev-shm-usage',
      '--autoplay-policy=no-user-gesture-required',
      `--window-size=${width},${height}`, `--user-data-dir=${profile}`, ...extra,
    ];
    // Chromium refuses to start as root with its sandbox; users are never root.
    if (process.getuid?.() === 0) args.push('--no-sandbox');
    // Its own process group, so that closing ends its helper processes too.
    const child = spawn(executable, args,
                        { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'], detached: true });
    const browser = new Browser(child, profile, width, height);
    child.stderr.on('data', (chunk) => { browser.stderr += chunk; });
    await browser.send('Target.setDiscoverTargets', { discover: true });
    return browser;
  }

  constructor(child, profile, width, height) {
    this.child = child;
    this.profile = profile;
    this.width = width;
    this.height = height;
    this.stderr = '';
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    this.errors = [];
    this.console = [];
    let buffered = Buffer.alloc(0);
    child.stdio[4].on('data', (chunk) => {
      buffered = Buffer.concat([buffered, chunk]);
      let end;
      while ((end = buffered.indexOf(0)) >= 0) {
        const message = JSON.parse(buffered.subarray(0, end).toString('utf8'));
        buffered = buffered.subarray(end + 1);
        this.receive(message);
      }
    });
    this.exited = new Promise((resolve) => child.on('exit', resolve));
  }

  receive(message) {
    if (message.id && this.pending.has(message.id)) {
      const { resolve, reject, method } = this.pending.get(message.id);
      this.pending.delete(message.id);
      if (message.error) reject(new Error(`${method}: ${message.error.message}`));
      else resolve(message.result);
      return;
    }
    if (message.method === 'Runtime.consoleAPICalled') {
      const text = message.params.args.map((a) => a.value ?? a.description ?? '').join(' ');
      this.console.push({ type: message.params.type, text });
      if (message.params.type === 'error') this.errors.push(text);
    } else if (message.method === 'Runtime.exceptionThrown') {
      const details = message.params.exceptionDetails;
      this.errors.push(details.exception?.description ?? details.text);
    } else if (message.method === 'Log.entryAdded' && message.params.entry.level === 'error') {
      this.errors.push(`${message.params.entry.source}: ${message.params.entry.text}`);
    }
    for (const listener of this.listeners) listener(message);
  }

  send(method, params = {}, sessionId = this.session) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject, method });
      this.child.stdio[3].write(JSON.stringify(message) + '\0');
    });
  }

  // Opens `url` in a fresh tab of the browser's size and waits for its load event; `before`
  // runs on the new tab before it navigates (network conditions, scripts to inject).
  async open(url, { before } = {}) {
    const { targetId } = await this.send('Target.createTarget', { url: 'about:blank' }, null);
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true },
                                          null);
    this.session = sessionId;
    await this.send('Runtime.enable');
    await this.send('Log.enable');
    await this.send('Page.enable');
    await this.send('Emulation.setDeviceMetricsOverride',
                    { width: this.width, height: this.height, deviceScaleFactor: 1,
                      mobile: false });
    if (before) await before();
    const loaded = new Promise((resolve) => {
      const listener = (message) => {
        if (message.method === 'Page.loadEventFired' && message.sessionId === sessionId) {
          this.listeners.splice(this.listeners.indexOf(listener), 1);
          resolve();
        }
      };
      this.listeners.push(listener);
    });
    this.navigated = performance.now();
    await this.send('Page.navigate', { url });
    await loaded;
  }

  async evaluate(expression) {
    const { result, exceptionDetails } =
        await this.send('Runtime.evaluate', { expression, returnByValue: true,
                                              awaitPromise: true });
    if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.text}`);
    return result.value;
  }

  // Polls `expression` until it is true, or fails after `seconds`.
  async waitFor(expression, seconds, what = expression) {
    const until = performance.now() + seconds * 1000;
    for (;;) {
      if (await this.evaluate(expression)) return;
      if (performance.now() > until) throw new Error(`timed out waiting for ${what}`);
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }

  async mouse(type, x, y, { button = 'left', buttons = 0 } = {}) {
    await this.send('Input.dispatchMouseEvent',
                    { type, x, y, button, buttons, clickCount: type === 'mouseMoved' ? 0 : 1 });
  }

  // A click as a player makes one: move there, press, hold a moment, release.
  async click(x, y, holdMs = 60) {
    await this.mouse('mouseMoved', x, y, { button: 'none' });
    await this.mouse('mousePressed', x, y, { buttons: 1 });
    await new Promise((resolve) => setTimeout(resolve, holdMs));
    await this.mouse('mouseReleased', x, y);
  }

  // A key pressed and held a moment, as a player presses it.
  async key(key, code, keyCode, holdMs = 100) {
    await this.send('Input.dispatchKeyEvent',
                    { type: 'keyDown', key, code, windowsVirtualKeyCode: keyCode });
    await new Promise((resolve) => setTimeout(resolve, holdMs));
    await this.send('Input.dispatchKeyEvent',
                    { type: 'keyUp', key, code, windowsVirtualKeyCode: keyCode });
  }

  // The page as PNG bytes.
  async screenshot() {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    return Buffer.from(data, 'base64');
  }

  async close() {
    try {
      await Promise.race([this.send('Browser.close', {}, null),
                          new Promise((resolve) => setTimeout(resolve, 3000))]);
    } catch { /* already gone */ }
    if (this.child.exitCode === null) this.child.kill('SIGKILL');
    await this.exited;
    try {
      process.kill(-this.child.pid, 'SIGKILL');
    } catch { /* the group has ended */ }
    // Its helper processes may still be writing the profile for a moment.
    rmSync(this.profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
  }
}
