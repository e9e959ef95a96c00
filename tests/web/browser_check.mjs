// The browser build played in headless Chromium, as a player would on a
// phone: the splash reaches the home screen, a tap on the egg-hunt card starts
// a match, after the countdown a finger dragged on the left half moves the
// player, and a reload keeps the nickname and the gold (IndexedDB).
//   node tests/web/browser_check.mjs --site build/web/site [--shots DIR]
// Prints one line per check and "web: N passed, N failed"; exits 1 on a failure.
import { Browser, startServer, sleep, waitFor } from './cdp.mjs';

const args = process.argv.slice(2);
const option = (name, fallback) => (args.includes(name) ? args[args.indexOf(name) + 1] : fallback);
const site = option('--site', 'build/web/site');
const shots = option('--shots', '');

const kHome = 'HomeCanvas/HomePanel';
const kProfile = 'HomeCanvas/ProfilePanel';

const shown = (d, path) => !!(d && d.nodes.get(path)?.activeInHierarchy);
const text = (d, path) => d?.nodes.get(path)?.text;
// The first shown node whose path ends so (a panel's button whatever its parents).
const find = (d, suffix) => [...(d?.nodes.values() || [])].find((n) => n.path.endsWith(suffix) && n.activeInHierarchy);
const player = (d) => [...(d?.nodes.values() || [])].find((n) => n.components?.includes('Player'));

// A node's centre in CSS pixels from the top left (the dump's rects are
// drawing-buffer pixels from the bottom left).
async function tapNode(page, d, node, what) {
  if (!node?.screenRect) throw new Error(`no ${what} on the screen`);
  const [x, y, w, h] = node.screenRect;
  const ratio = d.screen[0] / page.width;
  await page.tap((x + w / 2) / ratio, (d.screen[1] - (y + h / 2)) / ratio);
}

async function shot(page, name) {
  if (!shots) return;
  await page.screenshot(`${shots}/${name}-${page.width}x${page.height}.png`);
}

// Both sizes the game is looked at in: 16:9 and a tall phone's 20:9.
async function shotsAtBothSizes(page, name) {
  if (!shots) return;
  await shot(page, name);
  await page.setSize(2400, 1080);
  await sleep(1500);
  await shot(page, name);
  await page.setSize(1280, 720);
  await sleep(1000);
}

async function home(page, timeoutMs) {
  return waitFor('the home screen', timeoutMs, async () => {
    const d = await page.dump();
    return shown(d, kHome) || shown(d, kProfile) ? d : null;
  });
}

const kChecks = 5;
const results = [];
async function check(name, body) {
  const started = Date.now();
  try {
    await body();
    results.push(true);
    console.log(`web: ok   ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (e) {
    results.push(false);
    console.log(`web: FAIL ${name}: ${e.message}`);
    throw e;
  }
}

const server = await startServer(site);
const browser = await Browser.launch();
let page;
try {
  page = await browser.newPage();
  await page.setSize(1280, 720);
  let nickname = '';
  let gold = '';

  await check('the splash reaches the home screen', async () => {
    await page.open(server.url);
    await waitFor('the first frame', 60000, () => page.evaluate('window.hvFigures && window.hvFigures.firstFrameMs'));
    let d = await home(page, 60000);
    // A first start asks for consent above everything; a player's tap answers it.
    const consent = await waitFor('the consent dialog', 20000, async () => {
      const x = await page.dump();
      return find(x, 'ConsentPanel/Popup/Accept') ? x : null;
    });
    await tapNode(page, consent, find(consent, 'ConsentPanel/Popup/Accept'), 'consent ACCEPT button');
    d = await waitFor('the consent dialog to close', 10000, async () => {
      const x = await page.dump();
      return find(x, 'ConsentPanel') ? null : x;
    });
    if (!shown(d, kProfile)) throw new Error('a first start should ask for a nickname');
    nickname = text(d, `${kProfile}/Frame/Nickname/Text`) ?? find(d, 'Nickname/Text')?.text;
    if (!/^Player[0-9]{4}$/.test(nickname || '')) throw new Error(`generated nickname ${nickname}`);
    await tapNode(page, d, find(d, 'ProfilePanel/Frame/Confirm') || find(d, '/Confirm'), 'OK button');
    d = await waitFor('the mode cards', 10000, async () => {
      const x = await page.dump();
      return shown(x, kHome) && !shown(x, kProfile) ? x : null;
    });
    gold = text(d, `${kHome}/Gold/Amount`);
    if (text(d, `${kHome}/Player/Name`) !== nickname) throw new Error(`home shows ${text(d, `${kHome}/Player/Name`)}`);
    await shotsAtBothSizes(page, 'home');
  });

  await check('a tap on the egg-hunt card starts a match', async () => {
    const d = await page.dump();
    await tapNode(page, d, d.nodes.get(`${kHome}/Strip/Track/ContentMode/Mode0`), 'egg-hunt card');
    await waitFor('the match', 60000, async () => player(await page.dump()));
  });

  await check('after the countdown a finger dragged on the left half moves the player', async () => {
    // The match opens on the booster offer; closing it starts the countdown.
    const offer = await waitFor('the booster offer', 20000, async () => {
      const d = await page.dump();
      return find(d, 'Boosters/Popup/Close') ? d : null;
    });
    await tapNode(page, offer, find(offer, 'Boosters/Popup/Close'), 'close button');
    await waitFor('the end of the countdown', 20000, async () => {
      const d = await page.dump();
      return !find(d, '/StartBand') && !find(d, 'Boosters/Popup');
    });
    await sleep(500);
    const before = player(await page.dump()).position;
    // The thumb goes down on the left half and pushes up: the player runs the camera's way.
    const x = page.width * 0.22, y = page.height * 0.6;
    await page.touch('touchStart', [{ x, y, id: 7 }]);
    for (let i = 1; i <= 10; ++i) {
      await page.touch('touchMove', [{ x, y: y - 12 * i, id: 7 }]);
      await sleep(30);
    }
    await sleep(800);
    await shotsAtBothSizes(page, 'match');
    await sleep(200);
    const after = player(await page.dump()).position;
    await page.touch('touchEnd', []);
    const moved = Math.hypot(after[0] - before[0], after[2] - before[2]);
    if (!(moved > 1.0)) throw new Error(`the player moved ${moved.toFixed(2)} units`);
  });

  await check('a hidden tab pauses the match under the pause panel', async () => {
    // The page's visibility as the browser reports it when the tab goes to the
    // background (headless Chromium has no other tab to bring forward).
    const setHidden = (hidden) => page.evaluate(`(() => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => ${hidden} });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => '${hidden ? 'hidden' : 'visible'}' });
      document.dispatchEvent(new Event('visibilitychange'));
      return true;
    })()`);
    if (find(await page.dump(), 'Pause/PausePanel')) throw new Error('the pause panel was open before');
    await setHidden(true);
    await sleep(500);
    const a = (await page.dump()).time;
    await sleep(1000);
    const b = (await page.dump()).time;
    await setHidden(false);
    await sleep(500);
    const d = await page.dump();
    if (!find(d, 'Pause/PausePanel')) throw new Error('no pause panel after the tab came back');
    if (b !== a) throw new Error(`the match's time ran on while the tab was hidden (${a} to ${b})`);
  });

  await check('a reload keeps the nickname and the gold', async () => {
    // Gold is earned by winning: the game's own bot plays one egg hunt through.
    await page.navigate(`${server.url}?arg=--scene&arg=Loading&arg=--autoplay&arg=--seed&arg=3`);
    let d = await home(page, 60000);
    if (shown(d, kProfile)) throw new Error('the nickname was asked for again');
    await tapNode(page, d, d.nodes.get(`${kHome}/Strip/Track/ContentMode/Mode0`), 'egg-hunt card');
    d = await waitFor('the victory', 600000, async () => {
      const x = await page.dump();
      return find(x, 'Win/Popup/NoThanks') ? x : null;
    }, 1000);
    await sleep(1500);
    await tapNode(page, d, find(d, 'Win/Popup/NoThanks'), 'no-thanks button');
    // The way home may show an advert, closed once it lets itself be closed.
    d = await waitFor('the home screen after the match', 90000, async () => {
      const x = await page.dump();
      if (shown(x, kHome)) return x;
      const close = find(x, 'AdPanel/TopBar/Close');
      if (close) await tapNode(page, x, close, 'advert close');
      return null;
    }, 1000);
    const earned = text(d, `${kHome}/Gold/Amount`);
    if (!(Number(earned) > Number(gold))) throw new Error(`gold ${gold} before the victory, ${earned} after`);
    await waitFor('IndexedDB to hold the store', 10000, () => page.evaluate('Module.hvStoreSynced()'));
    await page.navigate(server.url);
    d = await home(page, 60000);
    if (shown(d, kProfile)) throw new Error('the nickname was asked for again after the reload');
    if (text(d, `${kHome}/Player/Name`) !== nickname) throw new Error(`nickname ${text(d, `${kHome}/Player/Name`)}`);
    if (text(d, `${kHome}/Gold/Amount`) !== earned) throw new Error(`gold ${text(d, `${kHome}/Gold/Amount`)}, saved ${earned}`);
  });
} catch (e) {
  if (page) console.log('web: the page said:\n  ' + page.console.slice(-30).join('\n  '));
} finally {
  await browser.close();
  server.stop();
}
const passed = results.filter((r) => r).length;
console.log(`web: ${passed} passed, ${results.length - passed + (results.length < kChecks ? kChecks - results.length : 0)} failed`);
process.exit(passed === kChecks ? 0 : 1);
