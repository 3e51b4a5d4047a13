// The web page played in headless Chromium (Debian's) with real mouse events: the tutorial
// clicked through, the station touched, a train bought, the page reloaded with money and
// train kept, a second tab refused; screenshots of the main screen and the train panel.
//
//   node web/test/browser-test.js PAGE_DIR OUT_DIR
'use strict';
const { chromium } = require('playwright-core');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { serve, chromiumArgs } = require('./serve');

const [pageDir, outDir] = process.argv.slice(2).map((p) => path.resolve(p));
const chromiumPath = process.env.METRO_CHROMIUM || '/usr/bin/chromium';
fs.mkdirSync(outDir, { recursive: true });

let failures = 0, passes = 0;
function check(ok, what) {
  if (ok) passes++; else failures++;
  console.log(`${ok ? 'ok' : 'FAIL'}: ${what}`);
}

// The page's game, asked through its test probe.
const probe = (page, kind, text) => page.evaluate(([k, t]) => {
  const size = Module.lengthBytesUTF8(t) + 1, p = Module._malloc(size);
  Module.stringToUTF8(t, p, size);
  try { return Module.UTF8ToString(Module._metro_probe(k, p)); } finally { Module._free(p); }
}, [kind, text]);
const query = (page, field) => probe(page, 1, field);
async function where(page, ref) {
  const r = await probe(page, 2, ref);
  if (!r) return null;
  const [x, y, w, h, shown] = r.split(' ').map(Number);
  return { x, y, w, h, shown: shown === 1 };
}
async function click(page, ref, times = 1) {
  const r = await where(page, ref);
  if (!r || !r.shown) throw new Error(`${ref} is not on the screen`);
  for (let i = 0; i < times; i++) {
    await page.mouse.click(r.x + r.w / 2, r.y + r.h / 2);
    await page.waitForTimeout(60);
  }
  await page.waitForTimeout(400);  // clips and the next frames
}
async function started(page) {
  await page.waitForFunction(() => document.getElementById('cover').classList.contains('hidden'), null,
    { timeout: 60000 });
  await page.waitForTimeout(1500);
}

// A second player in a browser of their own: sound, links, typing, a save the storage refuses,
// export and import, a tab hidden for an hour, and a visit hours later.
async function visits(shared, url, errors) {
  const browser = shared || await chromium.launch({ executablePath: chromiumPath, headless: true,
    args: chromiumArgs });
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, acceptDownloads: true });
  const page = await context.newPage();
  page.on('pageerror', (e) => errors.push(e.message));
  await page.clock.install();
  // Headless Chromium lets sound play without a gesture; this one holds it back as a
  // browser on a desktop does, until something asks it to resume.
  await page.addInitScript(() => {
    const Real = window.AudioContext;
    window.AudioContext = window.webkitAudioContext = class extends Real {
      constructor(...args) { super(...args); this.suspend(); }
    };
  });
  await page.goto(url);
  await started(page);

  // Browsers keep sound off until the player does something; the first click starts it.
  const audio = () => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
  const before = await audio();
  await click(page, 'Canvas/Popups/Basic/Skip');
  await click(page, 'Canvas/Messages/CommonCheck/Confirm');  // skipping asks once
  const after = await audio();
  console.log(`sound: ${before} before the first click, ${after} after`);
  check(after === 'running', 'sound starts at the first click');

  // An event's link opens in a new tab and the game stays.
  await click(page, 'Canvas/Menus/Shortcuts/Events');
  const opened = context.waitForEvent('page', { timeout: 5000 });
  await click(page, 'Canvas/Popups/Event/Window/Event0/Go');
  const tab = await opened.catch(() => null);
  if (tab) await tab.waitForLoadState().catch(() => {});
  console.log('link opened: ' + (tab ? tab.url() : 'none'));
  check(tab !== null && /community/.test(tab.url()), 'a link opens in a new tab');
  if (tab) await tab.close();
  await click(page, 'Canvas/Popups/Event/Window/Close');

  // Typing through the browser's input method: composing shows in the field, text arrives
  // when committed; the amount field takes only digits.
  const field = 'ExpandTrain[0].expandAmountInputField';
  await probe(page, 3, 'ExpandTrain[0].SetUpgradeType(0)');
  await page.waitForTimeout(300);
  await click(page, field);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Input.imeSetComposition', { text: 'ㅎ', selectionStart: 1, selectionEnd: 1 });
  await cdp.send('Input.imeSetComposition', { text: '한', selectionStart: 1, selectionEnd: 1 });
  await page.waitForTimeout(200);
  await page.screenshot({ path: path.join(outDir, 'typing.png') });
  await cdp.send('Input.insertText', { text: '한' });
  await page.waitForTimeout(200);
  const refused = await query(page, field);
  await page.keyboard.type('12');
  await page.waitForTimeout(200);
  const typed = await query(page, field);
  await page.keyboard.press('Backspace');
  await page.waitForTimeout(200);
  const erased = await query(page, field);
  console.log(`amount field: "${refused}" after 한, "${typed}" after 12, "${erased}" after a backspace`);
  check(!/한/.test(refused) && /12$/.test(typed) && erased === typed.slice(0, -1), 'typing reaches the game\'s field');
  await probe(page, 3, 'LineManager.ExpandTrainCancel()');

  // A save the browser's storage refuses shows the game's save warning until one is kept.
  const warning = () => query(page, 'DataManager.saveWarning');
  await page.evaluate(() => {
    Module.keptReconcile = Module.IDBFS.reconcile;
    Module.IDBFS.reconcile = (src, dst, done) => done(new Error('QuotaExceededError'));
  });
  await probe(page, 3, 'DataManager.SaveAll()');
  await page.waitForTimeout(500);
  const failing = await warning();
  await page.screenshot({ path: path.join(outDir, 'save-warning.png') });
  await page.evaluate(() => { Module.IDBFS.reconcile = Module.keptReconcile; });
  await probe(page, 3, 'DataManager.SaveAll()');
  await page.waitForTimeout(500);
  const working = await warning();
  console.log(`save warning: ${failing} while the storage refuses, ${working} once it keeps the save`);
  check(failing === 'active' && working === 'inactive', 'a save the storage refuses shows the save warning');

  // Export, play on, import: the exported game comes back; a file that is no save changes nothing.
  await page.click('#more');
  const download = page.waitForEvent('download');
  await page.click('#export');
  const file = await (await download).path();
  const exported = fs.readFileSync(file, 'utf8');
  const moneyExported = await query(page, 'AssetInfoUpdater.moneyText');
  check(/^[A-Za-z0-9+/=]+\n$/.test(exported) && exported.length > 1000, 'the export is a cloud text file');
  await click(page, 'Canvas/Touch/TouchArea', 10);
  const moneyPlayed = await query(page, 'AssetInfoUpdater.moneyText');
  page.on('dialog', (d) => { console.log('page says: ' + d.message()); d.accept(); });
  const junk = path.join(outDir, 'not-a-save.txt');
  fs.writeFileSync(junk, 'hello');
  await page.setInputFiles('#importFile', junk);
  await page.waitForTimeout(500);
  const moneyJunk = await query(page, 'AssetInfoUpdater.moneyText');
  check(moneyJunk === moneyPlayed, 'importing a file that is no save changes nothing');
  fs.writeFileSync(junk, exported);
  await page.setInputFiles('#importFile', junk);
  await page.waitForTimeout(1000);
  const moneyImported = await query(page, 'AssetInfoUpdater.moneyText');
  console.log(`money: ${moneyExported} exported, ${moneyPlayed} played on, ${moneyImported} imported`);
  check(moneyPlayed !== moneyExported && moneyImported === moneyExported, 'importing the export brings its game back');

  // An income by the second, the tab hidden for an hour (no frames): back, the hour is paid.
  await probe(page, 3, 'MyAsset.SetTimeEarning(1000, 0)');
  const visibility = (state) => page.evaluate((v) => {
    Object.defineProperty(document, 'visibilityState', { value: v, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, state);
  await visibility('hidden');
  await page.clock.setSystemTime(Date.now() + 3600 * 1000);
  await visibility('visible');
  await page.waitForTimeout(500);
  const back = await query(page, 'TimeMoneyManager.revenueReportText');
  console.log('back after an hour hidden: ' + back);
  check((await query(page, 'TimeMoneyManager.offlineRevenueReport')) === 'active' && /수익이 발생/.test(back),
    'a tab hidden for an hour is paid for it when shown again');
  await probe(page, 3, 'TimeMoneyManager.ConfirmReport()');

  // The game quit through its exit dialog (the back key, then 종료), back two hours later:
  // the quitting save reached the storage, and the offline revenue is paid.
  // Escape closes what is open one step at a time; with nothing open it asks to quit.
  await page.focus('#canvas');
  let exit = null;
  for (let i = 0; i < 6 && !(exit && exit.shown); ++i) {
    await page.keyboard.press('Escape');
    await page.waitForTimeout(400);
    exit = await where(page, 'Canvas/Messages/Exit/Window/Quit');
  }
  if (exit && exit.shown) await click(page, 'Canvas/Messages/Exit/Window/Quit');
  const said = await page.evaluate(() => document.getElementById('message').textContent);
  console.log('after quitting the page says: ' + said);
  check(/종료/.test(said), 'quitting from the exit dialog stops the game and says so');
  await page.waitForTimeout(500);
  await page.close();
  const later = await context.newPage();
  later.on('pageerror', (e) => errors.push(e.message));
  await later.clock.install({ time: Date.now() + 3 * 3600 * 1000 });  // two hours after the hidden hour
  await later.goto(url);
  await started(later);
  const report = await query(later, 'TimeMoneyManager.revenueReportText');
  console.log('two hours later: ' + report);
  check((await query(later, 'TimeMoneyManager.offlineRevenueReport')) === 'active' && /수익이 발생/.test(report),
    'the offline revenue is paid on the next visit');
  await later.screenshot({ path: path.join(outDir, 'offline-revenue.png') });
  await context.close();
  if (!shared) await browser.close();
}

const tutorial = ['Welcome', 'Gift', 'Train', 'Touch', 'PerSecond', 'Limit', 'Build', 'Manage', 'Top', 'Goal', 'Done'];

(async () => {
  const server = await serve(pageDir);
  const url = server.url;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'metro-browser-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath, headless: true,
    args: chromiumArgs,
    viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1,
  });
  const errors = [];
  const page = context.pages()[0] || await context.newPage();
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => { if (process.env.METRO_BROWSER_LOG) console.log('page:', m.text()); });
  try {
    server.sent = 0;
    await page.goto(url);
    await started(page);
    const firstLoad = server.sent;
    console.log(`first load: ${(firstLoad / 1048576).toFixed(2)} MB transferred (gzip)`);
    check(firstLoad < 8 * 1048576, 'the first load stays under 8 MB');

    // The tutorial, page by page, as a player clicks through it.
    const seen = [];
    for (let round = 0; round < 30; round++) {
      let step = null;
      for (const s of tutorial) {
        const r = await where(page, `Canvas/Popups/Basic/${s}`);
        if (r && r.shown) { step = s; break; }
      }
      if (!step) break;
      seen.push(step);
      const base = `Canvas/Popups/Basic/${step}`;
      if (step === 'Train') await click(page, `${base}/Card/Buy`);
      else if (step === 'Touch') await click(page, `${base}/TouchArea`, 11);
      else await click(page, `${base}/Card/Next`);
    }
    console.log('tutorial pages: ' + seen.join(' '));
    check(seen.includes('Welcome') && seen.includes('Done'), 'the tutorial is clicked through to its end');
    // Line 1's trains as its status text says them, and the price of its next train.
    const trains = async () => {
      await probe(page, 3, 'PurchaseTrainManager[0].UpdateTrainStatusText()');
      return (await query(page, 'PurchaseTrainManager[0].trainStatus_text')) + ', next ' +
        await query(page, 'PurchaseTrainManager[0].trainPrice_text');
    };

    // The station touched: each touch pays.
    const beforeTouch = await query(page, 'AssetInfoUpdater.moneyText');
    await click(page, 'Canvas/Touch/TouchArea', 20);
    const afterTouch = await query(page, 'AssetInfoUpdater.moneyText');
    console.log(`money: ${beforeTouch} before touching, ${afterTouch} after 20 touches`);
    check(afterTouch !== beforeTouch, 'touching the station earns money');
    await page.screenshot({ path: path.join(outDir, 'main-screen.png') });

    // The tutorial's train filled the passenger limit: a driver first raises it (기관사 고용).
    const limit = await query(page, 'AssetInfoUpdater.passengerText');
    // 기관사 is the last of the build list: the wheel scrolls it into view.
    await page.mouse.move(140, 500);
    await page.mouse.wheel(0, 2000);
    await page.waitForTimeout(600);
    await click(page, 'Canvas/Menus/MainMenu/Window/List/Content/Menu1');
    await click(page, 'Canvas/Panels/HireDriver/Window/Content/Hire/Grade0/Hire');
    console.log(`passengers: ${limit} before hiring, ${await query(page, 'AssetInfoUpdater.passengerText')} after`);
    await click(page, 'Canvas/Panels/HireDriver/Window/Close');
    check(!(await where(page, 'Canvas/Panels/HireDriver')).shown, 'the close button closes the panel');

    // A train for line 1 through the menus: 열차 구매, the 서울 region, 1호선's buy button.
    await page.mouse.move(140, 500);
    await page.mouse.wheel(0, -2000);
    await page.waitForTimeout(600);
    await click(page, 'Canvas/Menus/MainMenu/Window/List/Content/Menu0');
    await click(page, 'Canvas/Panels/BuyTrain/Window/Content/Region0');
    const trainsBefore = await trains();
    await click(page, 'Canvas/Panels/BuyTrainRegion0/Window/List/Content/RowLine1/Buy');
    const trainsAfter = await trains();
    console.log(`line 1 trains: "${trainsBefore}" before, "${trainsAfter}" after buying`);
    check(trainsAfter !== trainsBefore, 'a train is bought');
    await page.screenshot({ path: path.join(outDir, 'train-panel.png') });
    const money = await query(page, 'AssetInfoUpdater.moneyText');

    // Reloaded: the purchase saved at once and was flushed to the browser's storage.
    await page.waitForTimeout(500);
    await page.reload();
    await started(page);
    const moneyAgain = await query(page, 'AssetInfoUpdater.moneyText');
    await click(page, 'Canvas/Menus/MainMenu/Window/List/Content/Menu0');
    await click(page, 'Canvas/Panels/BuyTrain/Window/Content/Region0');
    const trainsAgain = await trains();
    console.log(`after reloading: ${moneyAgain}, line 1 trains "${trainsAgain}"`);
    check(trainsAgain === trainsAfter, 'the train is kept across a reload');
    // No income by the second yet: the money is exactly what the closing save kept.
    check(moneyAgain === money, `the money is kept across a reload (${money})`);
    check(!(await where(page, 'Canvas/Popups/Basic/Welcome')).shown, 'the tutorial does not start again');

    // A second tab of the same browser is refused and starts no game.
    const second = await context.newPage();
    await second.goto(url);
    await second.waitForTimeout(3000);
    const refusal = await second.evaluate(() => document.getElementById('message').textContent);
    console.log('second tab says: ' + refusal.replace(/\n/g, ' '));
    check(/다른 탭/.test(refusal), 'a second tab says the game is open elsewhere');
    check(await second.evaluate(() => typeof Module === 'undefined' || !Module.calledRun), 'a second tab starts no game');
    await second.screenshot({ path: path.join(outDir, 'second-tab.png') });
    await second.close();
    console.log('money at the end: ' + money);
    await page.close();
    await visits(null, url, errors);

    // A high-density phone-like window of another shape: the canvas has a pixel per device
    // pixel, and the game keeps 16:9 in the middle.
    const browser = context.browser() || await chromium.launch({ executablePath: chromiumPath, headless: true,
      args: chromiumArgs });
    const dense = await browser.newContext({ viewport: { width: 700, height: 600 }, deviceScaleFactor: 2 });
    const small = await dense.newPage();
    small.on('pageerror', (e) => errors.push(e.message));
    await small.goto(url);
    await started(small);
    const size = await small.evaluate(() => {
      const c = document.getElementById('canvas');
      return [c.width, c.height, c.clientWidth, c.clientHeight];
    });
    console.log(`dense window: canvas ${size[0]} x ${size[1]} pixels shown at ${size[2]} x ${size[3]}`);
    check(size[0] === 1400 && size[1] === 1200 && size[2] === 700, 'the canvas fills the window at the device pixel ratio');
    const box = await where(small, 'Canvas');
    console.log(`dense window: game area ${JSON.stringify(box)}`);
    check(Math.abs(box.w - 700) < 2 && Math.abs(box.h - 700 * 9 / 16) < 2 && Math.abs(box.y - (600 - box.h) / 2) < 2,
      'the game is letterboxed at 16:9');
    await small.screenshot({ path: path.join(outDir, 'dense-letterbox.png') });
    // The window made wider than 16:9: bars at the sides instead.
    await small.setViewportSize({ width: 900, height: 400 });
    await small.waitForTimeout(500);
    const wide = await where(small, 'Canvas');
    const wideCanvas = await small.evaluate(() => [canvas.width, canvas.height]);
    await small.screenshot({ path: path.join(outDir, 'wide-letterbox.png') });
    console.log(`resized to 900 x 400: canvas ${wideCanvas.join(' x ')}, game area ${JSON.stringify(wide)}`);
    check(wideCanvas[0] === 1800 && wideCanvas[1] === 800 && Math.abs(wide.h - 400) < 2 &&
      Math.abs(wide.x - (900 - 400 * 16 / 9) / 2) < 2, 'a resized window keeps the game at 16:9');
    await dense.close();
    if (!context.browser()) await browser.close();
  } finally {
    if (!page.isClosed()) await page.screenshot({ path: path.join(outDir, 'last.png') }).catch(() => {});
    await context.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  check(errors.length === 0, 'no script errors on the page' + (errors.length ? ': ' + errors.join('; ') : ''));
  console.log(`browser: ${passes} passed, ${failures} failed`);
  process.exit(failures ? 1 : 0);
})().catch((e) => {
  console.error('browser test:', e);
  process.exit(1);
});
