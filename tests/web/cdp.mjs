// Drives the installed Chromium through its DevTools protocol over a pipe
// (--remote-debugging-pipe: no port, no client library, nothing downloaded),
// and serves the site with web/serve.mjs on a free loopback port.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

export function findChromium() {
  for (const p of [process.env.CHROMIUM, '/usr/bin/chromium', '/usr/bin/chromium-browser'])
    if (p) return p;
  return 'chromium';
}

export async function startServer(root) {
  const here = path.dirname(new URL(import.meta.url).pathname);
  const serve = path.resolve(here, '../../web/serve.mjs');
  const child = spawn(process.execPath, [serve, '--root', root, '--port', '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  const url = await new Promise((resolve, reject) => {
    let out = '';
    child.stdout.on('data', (d) => {
      out += d;
      const m = out.match(/(http:\/\/\S+)/);
      if (m) resolve(m[1]);
    });
    child.on('exit', (code) => reject(new Error(`the server stopped (${code})`)));
  });
  return { url, stop: () => child.kill() };
}

export class Browser {
  static async launch({ width = 1280, height = 720 } = {}) {
    const profile = mkdtempSync(path.join(tmpdir(), 'huvari-chromium-'));
    const args = [
      '--headless=new', '--remote-debugging-pipe', '--no-first-run', '--no-default-browser-check',
      `--user-data-dir=${profile}`, `--window-size=${width},${height}`, '--no-sandbox',
      // Software WebGL 2 on a machine without a graphics card.
      '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
      '--mute-audio', '--autoplay-policy=no-user-gesture-required', '--disable-background-timer-throttling',
      '--disable-renderer-backgrounding', '--disable-backgrounding-occluded-windows', 'about:blank',
    ];
    const child = spawn(findChromium(), args, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    let stderr = '';
    child.stdio[2].on('data', (d) => { stderr = (stderr + d).slice(-4000); });
    const b = new Browser(child, profile, () => stderr);
    await b.send('Browser.getVersion');
    return b;
  }

  constructor(child, profile, stderr) {
    this.child = child;
    this.profile = profile;
    this.stderr = stderr;
    this.next = 1;
    this.waiting = new Map();
    this.listeners = [];
    let buffer = '';
    child.stdio[4].on('data', (d) => {
      buffer += d;
      let end;
      while ((end = buffer.indexOf('\0')) >= 0) {
        const msg = JSON.parse(buffer.slice(0, end));
        buffer = buffer.slice(end + 1);
        if (msg.id && this.waiting.has(msg.id)) {
          const { resolve, reject, method } = this.waiting.get(msg.id);
          this.waiting.delete(msg.id);
          if (msg.error) reject(new Error(`${method}: ${msg.error.message}`));
          else resolve(msg.result);
        } else if (msg.method) {
          for (const l of this.listeners) l(msg);
        }
      }
    });
    child.on('exit', (code) => {
      for (const { reject } of this.waiting.values()) reject(new Error(`chromium exited (${code}): ${this.stderr()}`));
      this.waiting.clear();
    });
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.next++;
    const msg = { id, method, params };
    if (sessionId) msg.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.waiting.set(id, { resolve, reject, method });
      this.child.stdio[3].write(JSON.stringify(msg) + '\0');
    });
  }

  async newPage() {
    const { targetId } = await this.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
    return new Page(this, sessionId);
  }

  async close() {
    const gone = new Promise((r) => this.child.once('exit', r));
    this.child.kill();
    await gone;
    rmSync(this.profile, { recursive: true, force: true });
  }
}

export class Page {
  constructor(browser, sessionId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.console = [];
    browser.listeners.push((m) => {
      if (m.sessionId !== sessionId) return;
      if (m.method === 'Runtime.consoleAPICalled')
        this.console.push(m.params.args.map((a) => a.value ?? a.description ?? '').join(' '));
      else if (m.method === 'Runtime.exceptionThrown')
        this.console.push('exception: ' + (m.params.exceptionDetails.exception?.description || m.params.exceptionDetails.text));
    });
  }
  send(method, params) { return this.browser.send(method, params, this.sessionId); }

  async setSize(width, height) {
    this.width = width;
    this.height = height;
    await this.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: 1, mobile: false });
  }

  async open(url) {
    await this.send('Runtime.enable');
    await this.send('Page.enable');
    await this.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    await this.send('Page.navigate', { url });
  }

  // Opens another address in the same tab (the page's storage stays).
  async navigate(url) {
    await this.send('Page.navigate', { url });
    await sleep(500);
  }

  async evaluate(expression) {
    const r = await this.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (r.exceptionDetails) throw new Error(`${expression}: ${r.exceptionDetails.exception?.description || r.exceptionDetails.text}`);
    return r.result.value;
  }

  // The game's scene dump (the --script dump's JSON): every node by path, and the screen.
  async dump() {
    const text = await this.evaluate(
      "typeof Module === 'object' && Module.calledRun ? Module.UTF8ToString(Module._hv_scene_dump()) : ''");
    if (!text) return null;
    const d = JSON.parse(text);
    const nodes = new Map();
    for (const s of d.scenes || []) for (const n of s.nodes || []) nodes.set(n.path, n);
    return { nodes, screen: d.screen, time: d.time };
  }

  // Touches are in CSS pixels from the top left; the game's are drawing-buffer pixels from the bottom left.
  async touch(type, points) {
    await this.send('Input.dispatchTouchEvent', {
      type, touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: p.id ?? 1, radiusX: 4, radiusY: 4, force: 1 })),
    });
  }
  async tap(x, y) {
    await this.touch('touchStart', [{ x, y }]);
    await sleep(80);
    await this.touch('touchEnd', []);
  }

  async screenshot(file) {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    const { writeFileSync } = await import('node:fs');
    writeFileSync(file, Buffer.from(data, 'base64'));
  }
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

export async function waitFor(what, timeoutMs, probe, everyMs = 250) {
  if (process.env.HV_VERBOSE) console.log(`waiting for ${what}`);
  const end = Date.now() + timeoutMs;
  for (;;) {
    const v = await probe();
    if (v) return v;
    if (Date.now() > end) throw new Error(`timed out after ${timeoutMs / 1000} s waiting for ${what}`);
    await sleep(everyMs);
  }
}
