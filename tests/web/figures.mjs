// The browser build against the native one, side by side in one run on this
// machine: one autoplayed egg hunt (seed 3) at the same size in each, with
// the frame figures of the whole run (work p95, draw calls), the time to the
// first drawn frame, and the browser's download compressed as served (gzip -9).
//   node tests/web/figures.mjs --site build/web/site --native build/release/app/huvari [--size 1280x720]
// "work" is the frame's own time on the main thread; in the browser the
// drawing itself happens after it, in the GPU process, so "frame time" (one
// frame's start to the next) is the figure a player sees.
// Both draw in software here: Chromium through SwiftShader, the native
// program through Mesa's llvmpipe (SDL_VIDEODRIVER=offscreen).
import { execFileSync } from 'node:child_process';
import { readFileSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { gzipSync } from 'node:zlib';
import { Browser, startServer, sleep, waitFor } from './cdp.mjs';

const args = process.argv.slice(2);
const option = (name, fallback) => (args.includes(name) ? args[args.indexOf(name) + 1] : fallback);
const site = option('--site', 'build/web/site');
const native = option('--native', 'build/release/app/huvari');
const [width, height] = option('--size', '1280x720').split('x').map(Number);
const match = ['--scene', 'Gameplay', '--mode', '0', '--autoplay', '--seed', '3', '--consent', 'accept'];

function nativeRun() {
  const dir = mkdtempSync(path.join(tmpdir(), 'huvari-figures-'));
  try {
    const out = execFileSync(native, [...match, '--window', `${width}x${height}`, '--data-dir', dir, '--stats', `${dir}/stats.json`],
      { env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy' }, encoding: 'utf8' });
    const s = JSON.parse(readFileSync(`${dir}/stats.json`, 'utf8'));
    return { frames: s.frames, workP95: s.workMs.p95, workP50: s.workMs.p50, drawCalls: s.drawCalls.mean,
             intervalP50: s.intervalMs.p50, intervalP95: s.intervalMs.p95,
             firstFrameMs: s.firstDrawnFrameMs, line: out.split('\n').find((l) => l.startsWith('autoplay: ')) };
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

async function webRun() {
  const server = await startServer(site);
  const browser = await Browser.launch({ width, height });
  try {
    const page = await browser.newPage();
    await page.setSize(width, height);
    await page.open(server.url + '?' + match.map((a) => 'arg=' + encodeURIComponent(a)).join('&'));
    await waitFor('the first frame', 60000, () => page.evaluate('window.hvFigures && window.hvFigures.firstFrameMs'));
    // The whole match to its end, which the bot reports, as the native run (which stops 3 s after it).
    const line = await waitFor('the end of the match', 300000,
      async () => page.console.find((l) => l.startsWith('autoplay: ')), 1000);
    await sleep(3000);
    const s = JSON.parse(await page.evaluate('Module.UTF8ToString(Module._hv_frame_figures(0))'));
    const firstFrameMs = await page.evaluate('window.hvFigures.firstFrameMs');
    return { frames: s.frames, workP95: s.workMs.p95, workP50: s.workMs.p50, drawCalls: s.drawCalls.mean, firstFrameMs,
             intervalP50: s.intervalMs.p50, intervalP95: s.intervalMs.p95,
             line };
  } finally {
    await browser.close();
    server.stop();
  }
}

const files = ['huvari.wasm', 'huvari.data', 'huvari.js', 'index.html'];
const sizes = files.map((f) => {
  const raw = readFileSync(path.join(site, f));
  return { f, raw: raw.length, gz: gzipSync(raw, { level: 9 }).length };
});
const web = await webRun();
const nat = nativeRun();
const mb = (b) => (b / 1e6).toFixed(2) + ' MB';
const ms = (v) => (v == null ? '-' : Number(v).toFixed(1) + ' ms');
console.log(`figures at ${width}x${height}, one autoplayed egg hunt (seed 3) each:`);
console.log(`                 browser      native       ratio`);
console.log(`frames           ${String(web.frames).padEnd(12)} ${String(nat.frames).padEnd(12)}`);
console.log(`work p50         ${ms(web.workP50).padEnd(12)} ${ms(nat.workP50).padEnd(12)} ${(web.workP50 / nat.workP50).toFixed(2)}x`);
console.log(`work p95         ${ms(web.workP95).padEnd(12)} ${ms(nat.workP95).padEnd(12)} ${(web.workP95 / nat.workP95).toFixed(2)}x`);
console.log(`frame time p50   ${ms(web.intervalP50).padEnd(12)} ${ms(nat.intervalP50).padEnd(12)} ${(web.intervalP50 / nat.intervalP50).toFixed(2)}x`);
console.log(`frame time p95   ${ms(web.intervalP95).padEnd(12)} ${ms(nat.intervalP95).padEnd(12)} ${(web.intervalP95 / nat.intervalP95).toFixed(2)}x`);
console.log(`draw calls       ${web.drawCalls.toFixed(1).padEnd(12)} ${nat.drawCalls.toFixed(1).padEnd(12)}`);
console.log(`first frame      ${ms(web.firstFrameMs).padEnd(12)} ${ms(nat.firstFrameMs).padEnd(12)} (browser: from opening the page)`);
for (const s of sizes) console.log(`download ${s.f.padEnd(12)} ${mb(s.gz)} compressed (${mb(s.raw)} raw)`);
console.log(`browser: ${web.line}`);
console.log(`native:  ${nat.line}`);
console.log(`download total        ${mb(sizes.reduce((a, s) => a + s.gz, 0))} compressed`);
