// The page around the game in headless Chromium on a phone's viewport: a new build arriving
// behind a host's caching headers, loads that fail and say so, the WebGL context lost and
// restored, and the storage the browser may clear.
//
//     node --test tests/web/shell.test.js     (after the web build: cmake --build --preset web)
"use strict";
const { test, after } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("fs");
const os = require("os");
const path = require("path");
const h = require("./harness.js");

const QUERY = "?seed=1&date=2026-12-23";
const cleanups = [];
after(async () => {
  for (const f of cleanups.reverse()) await f();
});

// A fresh browser with its own profile, closed and removed after the tests.
async function freshBrowser() {
  const dir = h.tempProfile();
  const browser = await h.launch(dir);
  cleanups.push(async () => {
    await browser.close();
    fs.rmSync(dir, { recursive: true, force: true });
  });
  return browser;
}

// A copy of the site the test may change, its files dated a month back.
function siteCopy() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "eq-site-"));
  fs.cpSync(h.SITE, dir, { recursive: true });
  const month = new Date(Date.now() - 30 * 86400e3);
  for (const f of fs.readdirSync(dir)) fs.utimesSync(path.join(dir, f), month, month);
  cleanups.push(() => fs.rmSync(dir, { recursive: true, force: true }));
  return dir;
}

// The next build, as a host would put it up: a changed page and the worker naming a new cache.
function publishNextBuild(dir) {
  const page = path.join(dir, "index.html");
  fs.writeFileSync(page, fs.readFileSync(page, "utf8")
    .replace("<title>", '<meta name="equipoise-build" content="next">\n<title>'));
  const sw = path.join(dir, "sw.js");
  fs.writeFileSync(sw, fs.readFileSync(sw, "utf8").replace(/equipoise-[0-9a-f]+/, "equipoise-next"));
}

async function serveCopy(dir, options) {
  const server = await h.startServer(0, options, dir);
  cleanups.push(() => server.close());
  return server;
}

// Hosts that let the browser keep files a while: the new build must still arrive.
const HOSTS = [
  ["Cache-Control: max-age=600", () => ({ "Cache-Control": "max-age=600" })],
  ["only Last-Modified", (name, st) => ({ "Last-Modified": st.mtime.toUTCString() })],
];
for (const [host, caching] of HOSTS) {
  test(`a new build arrives behind ${host}, said once, taken on the next start`, async () => {
    const dir = siteCopy();
    const server = await serveCopy(dir, { caching });
    const page = await h.newPhonePage(await freshBrowser());
    await page.goto(server.url(QUERY));
    await page.waitForFunction(() => window.equipoiseStarted, { polling: "raf", timeout: 30000 });
    // A player with progress, set while the loading screen shows.
    const r = await page.evaluate(() => Module.equipoise.run("profile midgame"));
    assert.ok(r.ok, r.error);
    const before = await h.waitForState(page, (s) => s.gameState === "MainMenu", 30000, "the menu");
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 20000 });

    publishNextBuild(dir);
    // This start still runs the kept build; its worker finds the new one and says so.
    await h.openGame(page, server.url(QUERY));
    await page.waitForFunction(() => window.equipoiseUpdateReady === true, { timeout: 30000 });
    assert.match(await page.$eval("#notice", (e) => e.textContent), /new version of Equipoise is ready/);
    assert.equal(await page.$("meta[name=equipoise-build]"), null, "the running page is the old build");
    // The new worker takes this page over as it activates; the old cache goes as it finishes.
    await page.waitForFunction(async () => (await caches.keys()).join() === "equipoise-next",
                               { timeout: 10000 }).catch(() => {});
    assert.deepEqual(await page.evaluate(() => caches.keys()), ["equipoise-next"], "old caches removed");

    const s = await h.openGame(page, server.url(QUERY));
    assert.notEqual(await page.$("meta[name=equipoise-build]"), null, "the next start runs the new build");
    assert.deepEqual([s.PlayingLevel, s.cash], [before.PlayingLevel, before.cash], "the profile kept");
    assert.ok(before.PlayingLevel > 0 && before.cash > 0);
    await h.sleep(500);
    assert.equal(await page.evaluate(() => window.equipoiseUpdateReady), undefined, "said once");
  });
}
