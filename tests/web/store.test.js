// The browser's profile store in headless Chromium on the phone's viewport: what the game showed
// is on disk when the browser process is killed by its pid, two tabs never write an older copy
// over a newer one, a frame refused by a full storage is stored whole or not at all, a full
// storage still shows the profile and says that progress is not saved from now on, and the
// localStorage profile of the builds before is copied in once.
//
//     node --test tests/web/store.test.js      (after the web build: cmake --build --preset web)
//     EQ_WEB_KILLS=20 node --test tests/web/store.test.js --test-name-pattern=killed
"use strict";
const { test } = require("node:test");
const assert = require("node:assert/strict");
const h = require("./harness.js");

const QUERY = "?seed=1&date=2026-12-23";
// CI kills a few times; the full run asks for twenty.
const KILLS = Number(process.env.EQ_WEB_KILLS || 3);
let server;
const profileDir = h.useServer((made) => ({ server } = made));

async function run(page, lines) {
  const r = await page.evaluate((l) => Module.equipoise.run(l), lines);
  assert.ok(r.ok, r.error);
  return r;
}

// A level won and its reward collected, from the menu: the daily gift taken first when it is
// offered, as a player would.
const WIN = ["button? Day_0", "seconds 3", "button? CloseButton", "seconds 1", "button? TapToStart",
             "seconds 1", "call LevelManager.FinishLevel.Win", "seconds 10", "button? GetCashButton",
             "seconds 4"];

// What the profile holds, as the game shows it.
async function shown(page) {
  const s = await h.state(page);
  return { maxLevel: s.maxLevel, cash: s.cash };
}

// Kills the browser process by its pid, as a phone's system ends a backgrounded browser, and
// waits for it to be gone.
async function kill(browser) {
  const proc = browser.process();
  const gone = new Promise((r) => proc.once("exit", r));
  process.kill(proc.pid, "SIGKILL");
  await gone;
  browser.disconnect();
}

// The game page of the browser, on a page of the site that is not the game first when the
// storage must be prepared before the game's script runs.
async function gamePage(browser, prepare) {
  const page = await h.newPhonePage(browser);
  if (prepare) {
    await page.goto(server.url("manifest.webmanifest"));
    await page.evaluate(prepare);
  }
  return page;
}

// Storage the browser refuses to grow: localStorage filled to its last character, and every
// IndexedDB write refused as a full disk refuses it (the transaction aborts). Installed before
// the page's scripts; `window.eqFull()` turns it on from inside the page.
const FULL_STORAGE = () => {
  const put = IDBObjectStore.prototype.put, del = IDBObjectStore.prototype.delete;
  function refuse(f) {
    return function (...args) {
      const r = f.apply(this, args);
      if (window.eqStorageFull) this.transaction.abort();
      return r;
    };
  }
  IDBObjectStore.prototype.put = refuse(put);
  IDBObjectStore.prototype.delete = refuse(del);
  window.eqFull = () => {
    window.eqStorageFull = true;
    // The longest filler that fits, found by halving; then nothing more fits.
    let lo = 0, hi = 12 << 20;
    while (lo < hi) {
      const mid = Math.ceil((lo + hi) / 2);
      try {
        localStorage.setItem("filler", "x".repeat(mid));
        lo = mid;
      } catch (e) {
        hi = mid - 1;
      }
    }
    localStorage.setItem("filler", "x".repeat(lo));
    for (let i = 0; ; ++i) {
      try {
        localStorage.setItem("f" + i, "");
      } catch (e) {
        break;
      }
    }
  };
};

test("a level won 1 s before the browser process is killed is there on the next start", async () => {
  const dir = profileDir();
  let browser = await h.launch(dir);
  let page = await h.newPhonePage(browser);
  await h.openGame(page, server.url(QUERY));
  await run(page, WIN);
  // The next level's pay flies to the counter coin by coin: shown 1 s before the kill.
  await run(page, ["call UserData.NextLevel", "call UI_Static.SpawnCashFly", "seconds 1"]);
  const won = await shown(page);
  assert.equal(won.maxLevel, 2);
  assert.ok(won.cash > 100, JSON.stringify(won));
  await h.sleep(1000);
  await kill(browser);
  browser = await h.launch(dir);
  page = await h.newPhonePage(browser);
  await h.openGame(page, server.url(QUERY));
  assert.deepEqual(await shown(page), won);
  assert.ok((await h.state(page)).texts.MainMenu.includes("LEVEL 3"));
  await browser.close();
});

test("two tabs: the newest plays and saves; the older one says so and never writes over it", async () => {
  const dir = profileDir();
  let browser = await h.launch(dir);
  const a = await h.newPhonePage(browser);
  await h.openGame(a, server.url(QUERY));
  // The game opened again from the home screen while the first tab lives.
  const b = await h.newPhonePage(browser);
  await h.openGame(b, server.url(QUERY));
  await run(b, WIN);
  await run(b, WIN);
  const newest = await shown(b);
  assert.equal(newest.maxLevel, 2);
  // The older tab, still showing LEVEL 1, wins it again.
  await a.bringToFront();
  await run(a, WIN);
  await a.waitForFunction(() => {
    const box = document.getElementById("elsewhere");
    return box && /open in another tab/.test(box.textContent) && box.offsetHeight > 0;
  }, { timeout: 5000 });
  await h.sleep(1000);
  await browser.close();
  browser = await h.launch(dir);
  const next = await h.newPhonePage(browser);
  await h.openGame(next, server.url(QUERY));
  assert.deepEqual(await shown(next), newest, "a level and its pay are kept");
  // "Play here" makes the older tab the newest: it reads what the other saved.
  const c = await h.newPhonePage(browser);
  await h.openGame(c, server.url(QUERY));
  await next.bringToFront();
  await next.waitForSelector("#elsewhere button", { visible: true, timeout: 5000 });
  await Promise.all([next.waitForNavigation(), next.click("#elsewhere button")]);
  await h.waitForState(next, (s) => s.scene === "Game" && s.gameState === "MainMenu" &&
                                     s.maxLevel === newest.maxLevel, 30000, "the game again");
  // A tab in the background hears of it too, and says so when it shows.
  await c.bringToFront();
  await c.waitForSelector("#elsewhere", { visible: true, timeout: 5000 });
  await browser.close();
});

test("what one frame changed (a level and its pay) is stored whole or not at all in a full storage",
     async () => {
  const dir = profileDir();
  let browser = await h.launch(dir);
  let page = await h.newPhonePage(browser);
  await page.evaluateOnNewDocument(FULL_STORAGE);
  await h.openGame(page, server.url(QUERY));
  await run(page, [...Array(5).fill("call UserData.NextLevel"),
                   ...Array(9).fill("call UserData.AddCash.100"), "seconds 1"]);
  const had = await shown(page);
  assert.deepEqual(had, { maxLevel: 5, cash: 900 });
  await h.sleep(1500);
  // Full part way: the level's new value takes no more room than the old, its pay does.
  await page.evaluate(() => window.eqFull());
  await run(page, ["call UserData.NextLevel", "call UserData.AddCash.100", "frames 1"]);
  const paid = await shown(page);
  assert.deepEqual(paid, { maxLevel: 6, cash: 1000 }, "the game plays on");
  await h.sleep(1500);
  await browser.close();
  // The next start, with room again.
  browser = await h.launch(dir);
  page = await gamePage(browser, () => {
    for (const k of Object.keys(localStorage)) if (!k.startsWith("equipoise")) localStorage.removeItem(k);
  });
  const s = await h.openGame(page, server.url(QUERY));
  const stored = { maxLevel: s.maxLevel, cash: s.cash };
  assert.ok([JSON.stringify(had), JSON.stringify(paid)].includes(JSON.stringify(stored)),
            `stored ${JSON.stringify(stored)}: a level without its pay`);
  await browser.close();
});

test("a full storage shows the stored profile and says progress will not be saved", async () => {
  const dir = profileDir();
  let browser = await h.launch(dir);
  let page = await h.newPhonePage(browser);
  await h.openGame(page, server.url(QUERY));
  await run(page, [...Array(12).fill("call UserData.NextLevel"),
                   ...Array(30).fill("call UserData.AddCash.100"), "seconds 1"]);
  await h.sleep(1500);
  await browser.close();
  browser = await h.launch(dir);
  page = await h.newPhonePage(browser);
  await page.evaluateOnNewDocument(FULL_STORAGE);
  await page.goto(server.url("manifest.webmanifest"));
  await page.evaluate(() => window.eqFull());
  await page.evaluateOnNewDocument(() => { window.eqStorageFull = true; });
  let s = await h.openGame(page, server.url(QUERY));
  assert.deepEqual({ maxLevel: s.maxLevel, cash: s.cash }, { maxLevel: 12, cash: 3000 });
  assert.ok(s.texts.MainMenu.includes("LEVEL 13"), JSON.stringify(s.texts.MainMenu));
  await page.waitForFunction(() => /will not be saved from now on/.test(
    document.getElementById("notice").textContent), { timeout: 5000 });
  // Playing on changes nothing stored.
  await run(page, ["call UserData.NextLevel", "call UserData.AddCash.100", "seconds 1"]);
  assert.deepEqual(await shown(page), { maxLevel: 13, cash: 3100 });
  await h.sleep(500);
  s = await h.openGame(page, server.url(QUERY));
  assert.deepEqual({ maxLevel: s.maxLevel, cash: s.cash }, { maxLevel: 12, cash: 3000 });
  await browser.close();
});

test("the localStorage profile of the builds before is copied in once and left as it was", async () => {
  const dir = profileDir();
  const browser = await h.launch(dir);
  const page = await gamePage(browser, () => {
    localStorage.setItem("equipoise.MaxLevel", "7");
    localStorage.setItem("equipoise.Cash", "450");
    localStorage.setItem("equipoise.Tutorial_1", "1");
  });
  let s = await h.openGame(page, server.url(QUERY));
  assert.deepEqual({ maxLevel: s.maxLevel, cash: s.cash }, { maxLevel: 7, cash: 450 });
  assert.ok(s.texts.MainMenu.includes("LEVEL 8"));
  await run(page, ["call UserData.NextLevel", "call UserData.AddCash.100", "seconds 1"]);
  const won = await shown(page);
  assert.deepEqual(won, { maxLevel: 8, cash: 550 });
  await h.sleep(500);
  const old = await page.evaluate(() => [localStorage.getItem("equipoise.MaxLevel"),
                                         localStorage.getItem("equipoise.Cash")]);
  assert.deepEqual(old, ["7", "450"], "left as it was");
  // Copied once: what localStorage holds later is not read again.
  await page.evaluate(() => localStorage.setItem("equipoise.MaxLevel", "2"));
  s = await h.openGame(page, server.url(QUERY));
  assert.deepEqual({ maxLevel: s.maxLevel, cash: s.cash }, won);
  await browser.close();
});

test(`the browser process killed at ${KILLS} random moments of a game loses nothing shown 1 s before`,
     async () => {
  const dir = profileDir();
  let seen = { maxLevel: 0, cash: 0 }, latest = seen;
  for (let k = 0; k < KILLS; ++k) {
    const browser = await h.launch(dir);
    const page = await h.newPhonePage(browser);
    const s = await h.openGame(page, server.url(QUERY));
    const start = { maxLevel: s.maxLevel, cash: s.cash };
    // Nothing shown before is lost; nothing never shown appears.
    assert.ok(start.maxLevel >= seen.maxLevel && start.cash >= seen.cash,
              `kill ${k}: ${JSON.stringify(start)} after ${JSON.stringify(seen)} was shown 1 s before`);
    assert.ok(start.maxLevel <= latest.maxLevel + (k ? 1 : 0) && start.cash <= latest.cash + (k ? 1000 : 0),
              `kill ${k}: ${JSON.stringify(start)} beyond the last shown ${JSON.stringify(latest)}`);
    // The game plays on its own in the page: the first level won and collected, then a level
    // after another with its pay flying to the counter coin by coin.
    await page.evaluate((win) => {
      if (Module.equipoise.state().maxLevel === 0) Module.equipoise.run(win);
      (function next() {
        // Short of the last level, so every kill has levels to lose.
        const level = Module.equipoise.state().maxLevel < 150 ? ["call UserData.NextLevel"] : [];
        Module.equipoise.run([...level, "call UI_Static.SpawnCashFly", "seconds 1"]);
        setTimeout(next, 100);
      })();
    }, WIN);
    const history = [];
    const end = Date.now() + 1200 + Math.random() * 2800;
    while (Date.now() < end) {
      history.push({ t: Date.now(), ...(await shown(page)) });
      await h.sleep(50);
    }
    const killedAt = Date.now();
    await kill(browser);
    const before = history.filter((e) => e.t <= killedAt - 1000).pop() || start;
    const last = history[history.length - 1];
    seen = { maxLevel: before.maxLevel, cash: before.cash };
    latest = { maxLevel: last.maxLevel, cash: last.cash };
    assert.ok(last.cash > start.cash, `kill ${k}: the game played`);
  }
  const browser = await h.launch(dir);
  const page = await h.newPhonePage(browser);
  const s = await h.openGame(page, server.url(QUERY));
  assert.ok(s.maxLevel >= seen.maxLevel && s.cash >= seen.cash,
            `${JSON.stringify([s.maxLevel, s.cash])} after ${JSON.stringify(seen)}`);
  await browser.close();
});
