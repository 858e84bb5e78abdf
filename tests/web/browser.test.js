// The browser build in headless Chromium on a phone's viewport, played with real touch events
// and watched through the page's own automation (Module.equipoise, the headless vocabulary):
// the menu drawn, a level won by touch, progress kept across a reload and a browser restart,
// the back button, a hidden tab, offline play from the service worker, refused storage.
//
//     node --test tests/web/browser.test.js     (after the web build: cmake --build --preset web)
"use strict";
const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("fs");
const path = require("path");
const h = require("./harness.js");

const SHOTS = path.join(h.ROOT, "build/web/screenshots");
const QUERY = "?seed=1&date=2026-12-23";
let server, profileDir, browser, page;

before(async () => {
  fs.mkdirSync(SHOTS, { recursive: true });
  server = await h.startServer();
  profileDir = h.tempProfile();
  browser = await h.launch(profileDir);
  page = await h.newPhonePage(browser);
});

after(async () => {
  if (browser) await browser.close();
  if (server) await server.close();
  fs.rmSync(profileDir, { recursive: true, force: true });
});

test("the page loads and the menu is drawn", async () => {
  const s = await h.openGame(page, server.url(QUERY));
  assert.equal(s.PlayingLevel, 0);
  assert.ok(s.texts.MainMenu.includes("LEVEL 1"), JSON.stringify(s.texts));
  await h.sleep(500);  // the menu's entrance
  const px = await h.sampleScreen(page, path.join(SHOTS, "menu.png"));
  const top = px.filter((p) => p.y < 0.08), bottom = px.filter((p) => p.y > 0.9);
  const share = (ps, f) => ps.filter(f).length / ps.length;
  // Sky blue or a cloud's white: a tall phone's view keeps the 9:16 width and shows more sky.
  const sky = (p) => p.b > p.r + 30 || (p.r > 215 && p.g > 215 && p.b > 215);
  assert.ok(share(top, sky) > 0.8, "the sky is at the top");
  assert.ok(share(top, (p) => p.b > p.r + 30) > 0.3, "blue sky among the clouds");
  assert.ok(share(bottom, (p) => p.g > p.r + 20 && p.g > p.b + 20) > 0.8, "the ground at the bottom");
  const colours = new Set(px.map((p) => `${p.r >> 3},${p.g >> 3},${p.b >> 3}`));
  assert.ok(colours.size > 40, `a drawn menu, not a flat fill (${colours.size} colours)`);
  // The canvas fills the phone's screen and draws at its pixel ratio, under the height cap.
  const g = await page.evaluate(() => ({ w: Module.canvas.width, h: Module.canvas.height,
    cw: Module.canvas.clientWidth, ch: Module.canvas.clientHeight,
    scroll: document.scrollingElement.scrollHeight }));
  assert.deepEqual([g.cw, g.ch], [h.PHONE.width, h.PHONE.height]);
  assert.equal(g.h, 1280);
  assert.equal(g.w, Math.round(h.PHONE.width * h.PHONE.deviceScaleFactor * 1280 /
                               (h.PHONE.height * h.PHONE.deviceScaleFactor)));
  assert.ok(g.scroll <= h.PHONE.height, "nothing to scroll");
  // The sound device, opened once the loading screen was on the page.
  assert.ok(page.log.some((l) => /sound: .* voices/.test(l)), page.log.join("\n"));
});

test("a tap starts level 1, two drags win it, COLLECT returns to the menu", async () => {
  await h.tapButton(page, "TapToStart");
  let s = await h.waitForState(page, (s) => s.gameState === "GamePlay" && s.items.length === 2 &&
                                             s.items.every((i) => i.pickable), 10000, "level 1");
  const plates = [s.plates.left.screen, s.plates.right.screen];
  const gear = await h.buttonAt(page, "SettingButton");
  for (let k = 0; k < 2; ++k) {
    s = await h.state(page);
    const item = s.items.filter((i) => i.area === "Inventory")[0];
    const from = await h.toPage(page, item.screen[0], item.screen[1]);
    const to = await h.toPage(page, plates[k][0], plates[k][1]);
    if (k === 0) {
      // One finger plays: a second one tapping the settings while the first drags is ignored.
      const mid = { x: (from.x + to.x) / 2, y: (from.y + to.y) / 2, id: 0 };
      await h.touch(page, "touchStart", [{ ...from, id: 0 }]);
      await h.sleep(50);
      await h.touch(page, "touchMove", [mid]);
      await h.sleep(50);
      await h.touch(page, "touchStart", [mid, { ...gear, id: 1 }]);
      await h.sleep(100);
      await h.touch(page, "touchMove", [mid]);  // the second finger lifts
      await h.sleep(100);
      await h.touch(page, "touchMove", [{ ...to, id: 0 }]);
      await h.sleep(50);
      await h.touch(page, "touchEnd", []);
      assert.ok(!(await h.state(page)).screens.includes("Setting"), "the second finger was ignored");
    } else {
      await h.drag(page, from, to);
    }
    await h.waitForState(page, (s) => s.plates.left.count + s.plates.right.count === k + 1,
                         5000, `item ${k + 1} on a plate`);
  }
  s = await h.waitForState(page, (s) => s.screens.includes("Victory"), 10000, "the victory");
  assert.equal(s.plates.left.rounded, s.plates.right.rounded);
  await h.tapButton(page, "GetCashButton");
  s = await h.waitForState(page, (s) => s.gameState === "MainMenu" && s.PlayingLevel === 1 &&
                                         s.cash > 0 && s.texts.Hud.includes(String(s.cash)),
                           15000, "the menu after the win");
  assert.ok(s.texts.MainMenu.includes("LEVEL 2"));
  // [name, parameter, value], as the headless state lists them.
  const wins = s.analytics.filter((e) => e[0] === "Level_Win");
  assert.deepEqual(wins, [["Level_Win", "Level", "1"]]);
  const log = await page.evaluate(() => localStorage.getItem("equipoise-analytics"));
  assert.match(log, /"name":"Level_Win","parameter":"Level","value":"1"/);
});

let earned;
test("a reload and a browser restart keep the next level and the cash", async () => {
  earned = (await h.state(page)).cash;
  let s = await h.openGame(page, server.url(QUERY));
  assert.equal(s.PlayingLevel, 1);
  assert.equal(s.cash, earned);
  await browser.close();
  browser = await h.launch(profileDir);
  page = await h.newPhonePage(browser);
  s = await h.openGame(page, server.url(QUERY));
  assert.equal(s.PlayingLevel, 1);
  assert.equal(s.cash, earned);
  assert.ok(s.texts.MainMenu.includes("LEVEL 2"));
  const keys = await page.evaluate(() => Object.keys(localStorage));
  assert.ok(keys.length > 0 && keys.every((k) => k.startsWith("equipoise")), keys.join(" "));
});

test("the browser's back button closes the settings and stays on the page", async () => {
  // Whatever the menu opened over itself goes first, as a player would close it.
  await h.waitForState(page, (s) => s.backTop === "MainMenu" || s.screens.includes("MainMenu"));
  await h.tapButton(page, "SettingButton");
  await h.waitForState(page, (s) => s.screens.includes("Setting"), 5000, "the settings");
  const before = page.url();
  await h.sleep(400);  // its entrance
  await page.evaluate(() => history.back());
  await h.waitForState(page, (s) => !s.screens.includes("Setting"), 5000, "the settings closed");
  assert.equal(page.url(), before);
  assert.equal((await h.state(page)).scene, "Game");
});

test("a hidden tab freezes an advert's countdown; shown again, it goes on", async () => {
  await h.waitForState(page, (s) => s.ads.rewarded === "loaded", 15000, "a loaded video");
  const r = await page.evaluate(() => Module.equipoise.run(["call AdsManager.ShowRewarded"]));
  assert.ok(r.ok, r.error);
  let s = await h.waitForState(page, (s) => s.ads.showing === "rewarded", 5000, "the video");
  const other = await browser.newPage();
  await other.bringToFront();
  await h.waitForState(page, () => true, 1000);
  assert.equal(await page.evaluate(() => document.visibilityState), "hidden");
  const hidden = (await h.state(page)).ads.secondsLeft;
  await h.sleep(1500);
  assert.equal((await h.state(page)).ads.secondsLeft, hidden, "stands still while hidden");
  await page.bringToFront();
  await other.close();
  await h.sleep(1500);
  s = await h.state(page);
  assert.equal(await page.evaluate(() => document.visibilityState), "visible");
  assert.ok(s.ads.showing !== "rewarded" || s.ads.secondsLeft < hidden - 0.5,
            `goes on when shown (${hidden} -> ${s.ads.secondsLeft})`);
});

test("offline: with the server stopped, a reload still starts the game", async () => {
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 10000 });
  const port = server.port;
  await server.close();
  server = null;
  const s = await h.openGame(page, `http://127.0.0.1:${port}/${QUERY}`);
  assert.equal(s.PlayingLevel, 1);
  assert.equal(s.cash, earned);
  server = await h.startServer(port);  // for what follows
});

test("refused storage: the game plays, and says so", async () => {
  const context = await browser.createBrowserContext();
  const p = await h.newPhonePage(context);
  await p.evaluateOnNewDocument(() => {
    // What a browser does where the site may not store anything.
    for (const name of ["localStorage", "indexedDB"])
      Object.defineProperty(window, name, {
        get() { throw new DOMException("The operation is insecure.", "SecurityError"); },
      });
  });
  let s = await h.openGame(p, server.url(QUERY));
  assert.equal(s.PlayingLevel, 0);
  await p.waitForFunction(() => getComputedStyle(document.getElementById("notice")).display !== "none" &&
                                /without saving/.test(document.getElementById("notice").textContent),
                          { timeout: 5000 });
  await h.tapButton(p, "TapToStart");
  s = await h.waitForState(p, (s) => s.gameState === "GamePlay", 10000, "a level without storage");
  assert.ok(!p.log.some((l) => l.startsWith("pageerror")), p.log.join("\n"));
  await context.close();
});
