// The browser build's smoke test, in headless Chromium at phone size (scripts/web/smoke.sh
// starts the server and runs this): the main page renders and then draws nothing while idle,
// the calendar names its month, turning the phone (and a shorter viewport) lays the page out
// as a fresh load would, a tap opens Minesweeper and a tap on the board digs, the board idles
// without drawing, a reload keeps the saved game, Japanese and Hindi (from the page's language)
// render, and the bytes and times of a first visit in each script's language are measured.
// Screenshots go to OUT/screens, the figures (times, frames, bytes) to OUT/screens/figures.json.
//
//   node smoke.js URL OUT
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const puppeteer = require('puppeteer-core');

const [url, out] = process.argv.slice(2);
const screens = path.join(out, 'screens');
fs.mkdirSync(screens, { recursive: true });
const VIEW = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const figures = { viewport: VIEW };
const problems = [];

function fail(message) {
  throw new Error(message);
}

// --- PNG screenshots as pixels (8-bit RGB/RGBA, not interlaced: what Chromium writes) -------
function decodePng(buf) {
  let pos = 8, width = 0, height = 0, channels = 0;
  const idat = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos);
    const type = buf.toString('ascii', pos + 4, pos + 8);
    const data = buf.subarray(pos + 8, pos + 8 + len);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      if (data[8] !== 8 || data[12] !== 0) fail('unexpected PNG format');
      channels = { 2: 3, 6: 4 }[data[9]];
      if (!channels) fail('unexpected PNG colour type ' + data[9]);
    } else if (type === 'IDAT') {
      idat.push(data);
    }
    pos += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const px = Buffer.alloc(width * height * channels);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= channels ? px[y * stride + x - channels] : 0;
      const b = y > 0 ? px[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? px[(y - 1) * stride + x - channels] : 0;
      let v = line[x];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      px[y * stride + x] = v & 255;
    }
  }
  return { width, height, channels, px };
}

async function shot(page, name) {
  const file = path.join(screens, name + '.png');
  const buf = Buffer.from(await page.screenshot({ path: file }));
  return decodePng(buf);
}

// Colour at a point given in CSS pixels.
function at(img, x, y) {
  const k = VIEW.deviceScaleFactor;
  const i = (Math.round(y * k) * img.width + Math.round(x * k)) * img.channels;
  return [img.px[i], img.px[i + 1], img.px[i + 2]];
}

function near(c, want, tol = 40) {
  return Math.abs(c[0] - want[0]) + Math.abs(c[1] - want[1]) + Math.abs(c[2] - want[2]) <= tol;
}

// Share of sampled pixels in a CSS rectangle that differ between two screenshots.
function changed(a, b, rect) {
  let diff = 0, n = 0;
  for (let y = rect.y; y < rect.y + rect.h; y += 3)
    for (let x = rect.x; x < rect.x + rect.w; x += 3) {
      n++;
      if (!near(at(a, x, y), at(b, x, y), 30)) diff++;
    }
  return n ? diff / n : 0;
}

async function until(page, what, predicate, timeoutMs = 60000) {
  const t0 = Date.now();
  for (;;) {
    const got = await predicate();
    if (got) return got;
    if (Date.now() - t0 > timeoutMs) fail('timed out waiting for ' + what);
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));
  }
}

const stats = (page) => page.evaluate(() => {
  const s = Module.tessaro.stats;
  return { firstFrame: s.firstFrame, frames: s.frames, scenes: s.scenes, frameMs: s.frameMs.slice() };
});

function summarise(ms) {
  if (!ms.length) return null;
  const sorted = ms.slice().sort((a, b) => a - b);
  const mean = ms.reduce((a, b) => a + b, 0) / ms.length;
  return { frames: ms.length, meanMs: +mean.toFixed(2), p95Ms: +sorted[Math.floor(0.95 * (sorted.length - 1))].toFixed(2), maxMs: +sorted[sorted.length - 1].toFixed(2) };
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Frames run and drawn so far (a build that counts no drawn frames draws in every frame).
const frameCounts = (page) => page.evaluate(() => {
  const s = Module.tessaro.stats;
  return { run: s.frames, drawn: s.drawn !== undefined ? s.drawn : s.frames, sleeps: s.sleeps || 0 };
});

// Idle: after a second for what moves to settle, five seconds in which nothing may be drawn
// but what a clock on screen needs (`perSecond` frames a second: its seconds changing).
async function idleFrames(page, what, perSecond = 0) {
  await sleep(1000);
  const a = await frameCounts(page);
  await sleep(5000);
  const b = await frameCounts(page);
  const r = { framesRun: b.run - a.run, framesDrawn: b.drawn - a.drawn, sleeps: b.sleeps - a.sleeps };
  const most = perSecond > 0 ? 5 * perSecond + 1 : 0;
  if (r.framesDrawn > most) problems.push(`${what}: ${r.framesDrawn} frames drawn in 5 s of idling (want at most ${most})`);
  return r;
}

// The screen once two screenshots a moment apart agree (an animation has ended).
async function still(page, name, rect) {
  let last = await shot(page, name);
  return until(page, 'a still screen', async () => {
    await sleep(150);
    const img = await shot(page, name);
    const same = changed(last, img, rect || { x: 0, y: 0, w: img.width / VIEW.deviceScaleFactor, h: img.height / VIEW.deviceScaleFactor }) < 0.002;
    last = img;
    return same ? img : null;
  }, 30000);
}

// The columns of a CSS rectangle holding dark ink (text), as a share of its width.
function inkShare(img, rect) {
  let cols = 0, n = 0;
  for (let x = rect.x; x < rect.x + rect.w; x++) {
    n++;
    for (let y = rect.y; y < rect.y + rect.h; y++) {
      const c = at(img, x, y);
      if (c[0] + c[1] + c[2] < 450) { cols++; break; }
    }
  }
  return n ? cols / n : 0;
}

// Where the canvas is on the page and how large its backing store is.
const canvasBox = (page) => page.evaluate(() => {
  const c = document.getElementById('canvas');
  const r = c.getBoundingClientRect();
  return { left: r.left, top: r.top, width: r.width, height: r.height, pixelWidth: c.width,
    pixelHeight: c.height, viewWidth: innerWidth, viewHeight: innerHeight, ratio: devicePixelRatio };
});

function checkCanvasFits(box, what) {
  const ok = Math.abs(box.width - box.viewWidth) < 1 && Math.abs(box.height - box.viewHeight) < 1 &&
    box.left === 0 && box.top === 0 &&
    Math.abs(box.pixelWidth - box.viewWidth * box.ratio) <= 1 && Math.abs(box.pixelHeight - box.viewHeight * box.ratio) <= 1;
  if (!ok) problems.push(`${what}: the canvas does not fill the viewport (${JSON.stringify(box)})`);
}

// The calendar from the main page's bottom bar; its title row holds the month's name above
// the year. Closed again with its X.
const CALENDAR_BUTTON = { x: 78, y: 785 };
const CALENDAR_CLOSE = { x: 346, y: 159 };
const CALENDAR_MONTH = { x: 80, y: 186, w: 230, h: 28 };
async function calendarTitle(page, name) {
  await page.touchscreen.tap(CALENDAR_BUTTON.x, CALENDAR_BUTTON.y);
  await sleep(300);
  const img = await still(page, name);
  const ink = +inkShare(img, CALENDAR_MONTH).toFixed(3);
  await page.touchscreen.tap(CALENDAR_CLOSE.x, CALENDAR_CLOSE.y);
  await sleep(300);
  await still(page, name + '-closed');
  return ink;
}

// A page in a fresh profile up to its first frame: the bytes it fetched from the network and
// when its first frame came.
async function firstVisit(browser, lang) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(VIEW);
  let bytes = 0;
  const files = {};
  page.on('response', (r) => {
    const len = +(r.headers()['content-length'] || 0);
    if (!r.fromCache()) {
      bytes += len;
      const name = new URL(r.url()).pathname.split('/').pop() || 'index.html';
      files[name] = (files[name] || 0) + len;
    }
  });
  const t0 = Date.now();
  await page.goto(url + '?lang=' + lang + '&fullscreen=0', { waitUntil: 'load' });
  await until(page, 'the first frame (' + lang + ')', () => page.evaluate(() =>
    !!(window.Module && Module.tessaro && Module.tessaro.stats.firstFrame !== undefined)));
  const img = await still(page, 'first-' + lang);
  const s = await page.evaluate(() => ({ firstFrame: Module.tessaro.stats.firstFrame, fonts: Module.tessaro.stats.fonts || [] }));
  return { context, page, img, figures: { bytes, firstFrameMs: Math.round(s.firstFrame), stillMs: Date.now() - t0, fonts: s.fonts.map((f) => f.name), files } };
}

// The main page is up once its Minesweeper play button (blue) is drawn; the probe sits on the
// button's rim, left of its white arrow.
const PLAY_MINES = { x: 330, y: 232 };
const PLAY_RIM = { x: 314, y: 232 };
const BLUE = [0, 114, 178];
// The consent page of a first start: its panel and its "Accept All" button.
const CONSENT_PANEL = { x: 195, y: 300 };
const CONSENT_ACCEPT = { x: 60, y: 610 };

async function openMainPage(page, query, name) {
  const t0 = Date.now();
  await page.goto(url + query, { waitUntil: 'load' });
  await until(page, 'the first frame', () => page.evaluate(() =>
    !!(window.Module && Module.tessaro && Module.tessaro.stats.firstFrame !== undefined)));
  const img = await until(page, 'the main page', async () => {
    const img = await shot(page, name);
    // A first start asks for consent over the main page: accept, as most players do.
    if (near(at(img, CONSENT_PANEL.x, CONSENT_PANEL.y), [255, 255, 255], 12) &&
        near(at(img, CONSENT_ACCEPT.x, CONSENT_ACCEPT.y), BLUE)) {
      await page.touchscreen.tap(CONSENT_ACCEPT.x, CONSENT_ACCEPT.y);
      return null;
    }
    return near(at(img, PLAY_RIM.x, PLAY_RIM.y), BLUE) ? img : null;
  });
  const s = await stats(page);
  return { img, firstFrameMs: Math.round(s.firstFrame), mainPageMs: Date.now() - t0 };
}

// A first game greets the player ("New to Minesweeper?"): take the easy board.
const GREETING_PANEL = { x: 40, y: 300 };
const GREETING_YES = { x: 108, y: 525 };

async function waitStill(page, name, last) {
  await until(page, 'a still board', async () => {
    const img = await shot(page, name);
    const still = changed(last, img, BOARD) < 0.002;
    last = img;
    return still;
  }, 30000);
  return last;
}

async function openMinesweeper(page, name) {
  const before = (await stats(page)).scenes.length;
  const t0 = Date.now();
  await page.touchscreen.tap(PLAY_MINES.x, PLAY_MINES.y);
  await until(page, 'the Minesweeper scene', async () =>
    (await stats(page)).scenes.slice(before).some((s) => s.name === 'Minesweeper'));
  // playable: the board has stopped changing (its opening animation is over)
  let last = await waitStill(page, name, await shot(page, name));
  if (near(at(last, GREETING_PANEL.x, GREETING_PANEL.y), [255, 255, 255], 12)) {
    await page.touchscreen.tap(GREETING_YES.x, GREETING_YES.y);
    await until(page, 'the greeting to close', async () => {
      last = await shot(page, name);
      return !near(at(last, GREETING_PANEL.x, GREETING_PANEL.y), [255, 255, 255], 12);
    }, 20000);
    last = await waitStill(page, name, last);
  }
  return { img: last, playableMs: Date.now() - t0 };
}

const BOARD = { x: 20, y: 200, w: 350, h: 450 };

(async () => {
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      '--ignore-gpu-blocklist', '--autoplay-policy=user-gesture-required', '--lang=en-US'],
  });
  try {
    const page = await browser.newPage();
    await page.setViewport(VIEW);
    const logs = [];
    page.on('console', (m) => logs.push(m.text()));
    page.on('pageerror', (e) => problems.push('page error: ' + e.message));
    let bytes = 0;
    page.on('response', async (r) => {
      const len = +(r.headers()['content-length'] || 0);
      if (!r.fromServiceWorker() && !r.fromCache()) bytes += len;
    });

    // 1. the main page, and nothing drawn while it idles
    const first = await openMainPage(page, '?lang=en&fullscreen=0', 'main');
    figures.firstVisit = { bytes, firstFrameMs: first.firstFrameMs, mainPageMs: first.mainPageMs };
    figures.idle = summarise((await stats(page)).frameMs.slice(-60));
    figures.idleMainPage = await idleFrames(page, 'the main page');

    // the calendar's title: the month's name above the year
    figures.calendarTitleInk = await calendarTitle(page, 'calendar');
    if (figures.calendarTitleInk < 0.1) problems.push('the calendar shows no month name (ink ' + figures.calendarTitleInk + ')');

    // turning the phone, and a shorter viewport (the address bar, the keyboard): the page is
    // laid out as a fresh load at that size lays it out
    const sizes = [{ width: 844, height: 390, name: 'landscape' }, { width: 390, height: 780, name: 'shorter' }];
    figures.viewportChanges = {};
    for (const size of sizes) {
      await page.setViewport({ ...VIEW, width: size.width, height: size.height });
      await sleep(300);
      const turned = await still(page, 'turned-' + size.name);
      const box = await canvasBox(page);
      checkCanvasFits(box, 'after the change to ' + size.name);
      const other = await page.browserContext().newPage();
      await other.setViewport({ ...VIEW, width: size.width, height: size.height });
      await other.goto(url + '?lang=en&fullscreen=0', { waitUntil: 'load' });
      await until(other, 'the first frame (' + size.name + ')', () => other.evaluate(() =>
        !!(window.Module && Module.tessaro && Module.tessaro.stats.firstFrame !== undefined)));
      // the fresh load passes its loading screen: wait (a while) for it to look the same
      const rect = { x: 0, y: 0, w: size.width, h: size.height };
      let diff = 1;
      const t0 = Date.now();
      while (Date.now() - t0 < 20000) {
        const fresh = await still(other, 'fresh-' + size.name);
        diff = +changed(turned, fresh, rect).toFixed(4);
        if (diff <= 0.02) break;
        await sleep(250);
      }
      await other.close();
      figures.viewportChanges[size.name] = { canvas: box, diffFromFreshLoad: diff };
      if (diff > 0.02) problems.push(`after the change to ${size.name} the page differs from a fresh load at that size (${diff})`);
    }
    await page.setViewport(VIEW);
    await sleep(300);
    await still(page, 'main-again');
    checkCanvasFits(await canvasBox(page), 'back in portrait');

    // fonts fetched while the game runs (a language chosen in the settings): they arrive, the
    // text is set again, and the page still shows what it showed
    const beforeFonts = await still(page, 'main-before-fonts');
    await page.evaluate(() => Module.tessaro.wantFonts('ko'));
    await until(page, 'the Korean faces', () => page.evaluate(() =>
      (Module.tessaro.stats.fonts || []).some((f) => /CJKkr-Bold/.test(f.name))), 20000);
    await sleep(300);
    const afterFonts = await still(page, 'main-after-fonts');
    figures.fontsWhileRunningDiff = +changed(beforeFonts, afterFonts, { x: 0, y: 0, w: 390, h: 844 }).toFixed(4);
    if (figures.fontsWhileRunningDiff > 0.01) problems.push('the page changed when fonts arrived (' + figures.fontsWhileRunningDiff + ')');
    await page.evaluate(() => Module.tessaro.wantFonts('en'));  // the language shown stays English

    // 2. a tap opens Minesweeper, a tap on the board digs; the tap also starts the sound the
    // browser holds back until the player touches the page
    const audioState = () => page.evaluate(() =>
      Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none');
    figures.audioBeforeTouch = await audioState();
    const mines = await openMinesweeper(page, 'minesweeper');
    figures.audioAfterTouch = await audioState();
    if (figures.audioAfterTouch !== 'running') fail('the sound did not start with the first touch (' + figures.audioAfterTouch + ')');
    figures.firstVisit.playableMs = first.mainPageMs + mines.playableMs;
    const framesBefore = (await stats(page)).frames;
    await page.touchscreen.tap(195, 420);
    await until(page, 'the dig to show', async () => {
      const img = await shot(page, 'minesweeper-dug');
      return changed(mines.img, img, BOARD) > 0.01;
    }, 20000);
    await new Promise((r) => setTimeout(r, 1500));
    const dug = await shot(page, 'minesweeper-dug');
    figures.dugBoardDiff = +changed(mines.img, dug, BOARD).toFixed(4);
    const s = await stats(page);
    figures.flood = summarise(s.frameMs.slice(-(s.frames - framesBefore)));
    // the game's clock runs while the dug board is in play: one frame a second for it
    figures.idleBoard = await idleFrames(page, 'the Minesweeper board', 1);
    await until(page, 'the save to reach IndexedDB', () => page.evaluate(() =>
      Module.tessaro.syncIdle() && Module.FS.readdir('/data').includes('mine_snapshot.dat')), 20000);
    const saved = await page.evaluate(() => Array.from(Module.FS.readFile('/data/mine_snapshot.dat')));

    // 3. a reload keeps the saved game: the file comes back from IndexedDB unchanged, and the
    // game shows the dug board again (it returns to an unfinished game by itself, or from
    // the main page's play button)
    bytes = 0;
    const t0 = Date.now();
    await page.goto(url + '?lang=en&fullscreen=0', { waitUntil: 'load' });
    await until(page, 'the first frame after the reload', () => page.evaluate(() =>
      !!(window.Module && Module.tessaro && Module.tessaro.stats.firstFrame !== undefined)));
    const kept = await page.evaluate(() => Module.FS.readdir('/data').includes('mine_snapshot.dat')
      ? Array.from(Module.FS.readFile('/data/mine_snapshot.dat')) : null);
    if (!kept) fail('the saved game is gone after a reload');
    if (Buffer.compare(Buffer.from(kept), Buffer.from(saved)) !== 0) fail('the saved game changed across the reload');
    const where = await until(page, 'the main page or the game', async () => {
      const img = await shot(page, 'reloaded');
      if ((await stats(page)).scenes.some((sc) => sc.name === 'Minesweeper')) return 'game';
      return near(at(img, PLAY_RIM.x, PLAY_RIM.y), BLUE) ? 'main' : null;
    });
    let resumed;
    if (where === 'main') {
      resumed = (await openMinesweeper(page, 'minesweeper-resumed')).img;
    } else {
      resumed = await waitStill(page, 'minesweeper-resumed', await shot(page, 'minesweeper-resumed'));
    }
    const st = await stats(page);
    figures.returnVisit = { bytes, firstFrameMs: Math.round(st.firstFrame), playableMs: Date.now() - t0, resumedFrom: where };
    figures.resumedBoardDiff = +changed(dug, resumed, BOARD).toFixed(4);
    if (figures.resumedBoardDiff > 0.05) fail('the board after the reload is not the dug one (' + figures.resumedBoardDiff + ' differs)');

    // 4. Japanese, in a fresh profile (the main page, not the saved game)
    const fresh = await browser.createBrowserContext();
    const jpage = await fresh.newPage();
    await jpage.setViewport(VIEW);
    jpage.on('console', (m) => logs.push(m.text()));
    jpage.on('pageerror', (e) => problems.push('page error: ' + e.message));
    const ja = await openMainPage(jpage, '?lang=ja&fullscreen=0', 'main-ja');
    const en = first.img;
    const textDiff = changed(en, ja.img, { x: 20, y: 20, w: 350, h: 500 });
    figures.japaneseTextDiff = +textDiff.toFixed(4);
    if (textDiff < 0.01) fail('the Japanese main page looks like the English one');

    // 5. Hindi from the page's language, in a fresh profile: its first screen differs from
    // the English one of a fresh profile, and the Devanagari faces came with it
    const visits = {};
    for (const lang of ['en', 'hi', 'ja', 'ko', 'zh-Hans']) {
      const v = await firstVisit(browser, lang);
      visits[lang] = v;
      figures.firstVisitByLanguage = figures.firstVisitByLanguage || {};
      figures.firstVisitByLanguage[lang] = v.figures;
      v.page.on('console', (m) => logs.push(m.text()));
    }
    figures.hindiTextDiff = +changed(visits.en.img, visits.hi.img, { x: 20, y: 20, w: 350, h: 800 }).toFixed(4);
    if (figures.hindiTextDiff < 0.01) problems.push('?lang=hi looks like English (' + figures.hindiTextDiff + ')');
    if (!visits.hi.figures.fonts.some((f) => /Devanagari/.test(f))) problems.push('?lang=hi fetched no Devanagari font');
    for (const v of Object.values(visits)) await v.context.close();

    // 6. the calendar in German names its month too, and a phone's first tap goes full screen
    const de = await browser.createBrowserContext();
    const dpage = await de.newPage();
    await dpage.setViewport(VIEW);
    dpage.on('pageerror', (e) => problems.push('page error: ' + e.message));
    // (full screen left on here: the first tap, accepting the consent, asks for it)
    await openMainPage(dpage, '?lang=de', 'main-de');
    figures.fullscreenAfterFirstTap = await dpage.evaluate(() => !!document.fullscreenElement);
    if (!figures.fullscreenAfterFirstTap) problems.push('the first tap did not make the page full screen');
    figures.calendarTitleInkGerman = await calendarTitle(dpage, 'calendar-de');
    if (figures.calendarTitleInkGerman < 0.1) problems.push('the German calendar shows no month name (ink ' + figures.calendarTitleInkGerman + ')');
    await de.close();

    const missing = logs.filter((l) => /no font for|cannot open .*font/i.test(l));
    if (missing.length) fail('fonts missing: ' + missing.join('; '));
    const errors = logs.filter((l) => /\[error\]|Aborted|RuntimeError/.test(l));
    if (errors.length) problems.push(...errors.map((e) => 'log: ' + e));
  } finally {
    await browser.close();
    fs.writeFileSync(path.join(screens, 'figures.json'), JSON.stringify(figures, null, 1) + '\n');
  }
  if (problems.length) fail(problems.join('\n'));
  console.log(JSON.stringify(figures, null, 1));
  if (figures.firstVisitByLanguage) {
    console.log('web smoke: first visit by language (bytes from the network, first frame):');
    for (const [lang, v] of Object.entries(figures.firstVisitByLanguage))
      console.log(`  ${lang.padEnd(8)} ${String(v.bytes).padStart(9)} B  ${String(v.firstFrameMs).padStart(5)} ms`);
  }
  console.log('web smoke: passed');
})().catch((e) => {
  console.error('web smoke: FAILED: ' + e.message);
  process.exit(1);
});
