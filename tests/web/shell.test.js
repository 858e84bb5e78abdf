// The page around the game in headless Chromium on a phone's viewport: a new build arriving
// behind a host's caching headers, loads that fail and say so, the WebGL context lost and
// restored, and the storage the browser may clear.
//
//     node --test tests/web/shell.test.js     (after the web build: cmake --build --preset web)
"use strict";
const { describe, test: nodeTest, after } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("fs");
const os = require("os");
const path = require("path");
const h = require("./harness.js");

const QUERY = "?seed=1&date=2026-12-23";
const cleanups = [];
// Each test has a browser (or a context) and a server of its own, so a few run at once.
const tests = [];
const test = (name, fn) => tests.push([name, fn]);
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

// Opens the game with one of the starting profiles, set while the loading screen shows; answers
// the main menu's state.
async function openWithProfile(page, url, profile) {
  await page.goto(url);
  await page.waitForFunction(() => window.equipoiseStarted, { polling: "raf", timeout: 30000 });
  const r = await page.evaluate((p) => Module.equipoise.run(`profile ${p}`), profile);
  assert.ok(r.ok, r.error);
  return h.waitForState(page, (s) => s.gameState === "MainMenu", 30000, "the menu");
}

async function serveCopy(dir, options) {
  const server = await h.startServer(0, options, dir);
  cleanups.push(() => server.close());
  return server;
}

// Hosts that let the browser keep files a while: the new build must still arrive. It goes up
// in two steps, as an upload does: while a file is still missing its worker never takes over
// (a half-stored build would not start offline), once it is whole it does.
const HOSTS = [
  ["Cache-Control: max-age=600", () => ({ "Cache-Control": "max-age=600" })],
  ["only Last-Modified", (name, st) => ({ "Last-Modified": st.mtime.toUTCString() })],
];
for (const [host, caching] of HOSTS) {
  test(`a new build arrives behind ${host}, once whole, said once, taken on the next start`, async () => {
    const dir = siteCopy();
    let missing = null;
    const server = await serveCopy(dir, {
      caching,
      intercept: (req, res, name) => name === missing && (res.writeHead(404).end(), true),
    });
    const page = await h.newPhonePage(await freshBrowser());
    // The install hint was said on an earlier visit (it would show first, this one after it).
    await page.evaluateOnNewDocument(() => localStorage.setItem("equipoise-install-hint", "1"));
    const before = await openWithProfile(page, server.url(QUERY), "midgame");  // a player with progress
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 20000 });
    const kept = await page.evaluate(() => caches.keys());

    publishNextBuild(dir);
    missing = "/equipoise.data";
    await h.openGame(page, server.url(QUERY));
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()).catch(() => {}));
    await h.sleep(1000);
    assert.equal(await page.evaluate(() => window.equipoiseUpdateReady), undefined, "half uploaded: no update");
    assert.deepEqual(await page.evaluate(() => caches.keys()), kept, "half uploaded: the kept build stays");

    // This start still runs the kept build; its worker finds the whole new one and says so.
    missing = null;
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

// How far two samplings of the screen are apart: the share of points whose colour moved.
function differ(a, b) {
  let n = 0;
  for (let i = 0; i < a.length; ++i)
    if (Math.abs(a[i].r - b[i].r) + Math.abs(a[i].g - b[i].g) + Math.abs(a[i].b - b[i].b) > 40) ++n;
  return n / a.length;
}

test("a lost WebGL context stops the game where it stands; given back, the same state is drawn",
     async () => {
  const server = await h.startServer();
  cleanups.push(() => server.close());
  const page = await h.newPhonePage(await freshBrowser());
  await openWithProfile(page, server.url(QUERY), "midgame");  // past the tutorials' moving hand
  await h.tapButton(page, "TapToStart");
  let s = await h.waitForState(page, (s) => s.gameState === "GamePlay" && s.items.length > 1 &&
                                            s.items.every((i) => i.pickable), 10000, "a level");
  await h.sleep(1500);
  for (const where of ["in a level", "over the settings"]) {
    if (where === "over the settings") {
      await h.tapButton(page, "SettingButton");
      await h.waitForState(page, (s) => s.screens.includes("Setting"), 5000, "the settings");
    }
    // The page's own notices gone (the install hint of a profile that has played shows for 8 s
    // over the canvas, and would be in one sample and not the other), then the screen at rest (an
    // entrance over, however slow the machine), as the loss finds it.
    await page.waitForFunction(
        () => getComputedStyle(document.getElementById("notice")).display === "none",
        { polling: 100, timeout: 30000 });
    let before = await h.sampleScreen(page);
    for (let i = 0; i < 20; ++i) {
      await h.sleep(250);
      const again = await h.sampleScreen(page, process.env.EQ_SHOTS && `${process.env.EQ_SHOTS}/${where}-before.png`);
      const still = differ(before, again) < 0.005;
      before = again;
      if (still) break;
    }
    await page.evaluate(() => new Promise((resolve) => {
      Module.canvas.addEventListener("webglcontextlost", resolve, { once: true });
      window.eqLose = Module.canvas.getContext("webgl").getExtension("WEBGL_lose_context");
      window.eqLose.loseContext();
    }));
    const frames = await page.evaluate(() => Module.equipoise.frames());
    s = await h.state(page);
    if (where === "in a level") {
      // A drag on the blank canvas does nothing.
      const item = s.items.find((i) => i.area === "Inventory");
      await h.drag(page, await h.toPage(page, item.screen[0], item.screen[1]),
                   await h.toPage(page, s.plates.left.screen[0], s.plates.left.screen[1]));
    }
    await h.sleep(500);
    assert.equal(await page.evaluate(() => Module.equipoise.frames()), frames, `${where}: no frames while lost`);
    const still = await h.state(page);
    assert.deepEqual([still.plates, still.screens], [s.plates, s.screens], `${where}: the game stood still`);

    await page.evaluate(() => new Promise((resolve) => {
      Module.canvas.addEventListener("webglcontextrestored", resolve, { once: true });
      window.eqLose.restoreContext();
    }));
    await page.waitForFunction((n) => Module.equipoise.frames() > n + 10, { timeout: 5000 }, frames);
    const after = await h.sampleScreen(page, process.env.EQ_SHOTS && `${process.env.EQ_SHOTS}/${where}-after.png`);
    const colours = new Set(after.map((p) => `${p.r >> 3},${p.g >> 3},${p.b >> 3}`));
    assert.ok(colours.size > 40, `${where}: a drawn screen after the restore (${colours.size} colours)`);
    assert.ok(differ(before, after) < 0.03, `${where}: the same screen (${differ(before, after)} moved)`);
    assert.equal((await h.state(page)).scene, "Game", "no reload");
  }
  assert.ok(!page.log.some((l) => l.startsWith("pageerror")), page.log.join("\n"));
  assert.ok(page.log.some((l) => /WebGL context is back/.test(l)), page.log.join("\n"));
});

// Loads that fail, each as a host or a phone's network fails: the page says what failed, stops
// its bar, and TRY AGAIN loads it afresh (here with the fault gone, so the game starts).
const SIZE = (f) => fs.statSync(path.join(h.SITE, f)).size;
const FAULTS = [
  ["a missing file (404)", "/equipoise.data", (req, res) => res.writeHead(404).end(),
   /^Equipoise could not load equipoise\.data \(HTTP 404\)\. Check the connection and try again\.$/],
  ["a connection cut half way", "/equipoise.wasm", (req, res) => {
    res.writeHead(200, { "Content-Type": "application/wasm", "Content-Length": SIZE("equipoise.wasm") });
    res.write(fs.readFileSync(path.join(h.SITE, "equipoise.wasm")).subarray(0, SIZE("equipoise.wasm") >> 1));
    setTimeout(() => res.socket.destroy(), 200);
  }, /could not load equipoise\.wasm \(the connection broke\)/],
  ["a file that never answers", "/equipoise.js", () => {}, /could not load equipoise\.js \(no answer for 2 s\)/],
  ["code that does not start (a damaged .wasm)", "/equipoise.wasm", (req, res) => {
    const junk = Buffer.alloc(4096, 7);
    res.writeHead(200, { "Content-Type": "application/wasm", "Content-Length": junk.length }).end(junk);
  }, /could not load equipoise\.wasm \(damaged\)/],
];

// The error box as the player sees it, once it shows.
async function shownError(page) {
  await page.waitForFunction(() => window.equipoiseError, { timeout: 20000 });
  return page.evaluate(() => ({
    text: document.querySelector("#error p").textContent,
    shown: getComputedStyle(document.getElementById("error")).display !== "none",
    bar: getComputedStyle(document.getElementById("loading")).display !== "none",
    button: document.querySelector("#error button").getBoundingClientRect().height,
  }));
}

test("a load that fails says what failed and offers to try again, for each way it fails", async () => {
  const browser = await freshBrowser();
  let fault = null;
  const server = await h.startServer(0, {
    intercept: (req, res, name) => {
      if (!fault || name !== fault[1]) return false;
      fault[2](req, res);
      return true;
    },
  });
  cleanups.push(() => server.close());
  for (const f of FAULTS) {
    fault = f;
    const context = await browser.createBrowserContext();
    const page = await h.newPhonePage(context);
    await page.evaluateOnNewDocument(() => { window.equipoiseStallSeconds = 2; });
    await page.goto(server.url(QUERY));
    const e = await shownError(page);
    assert.match(e.text, f[3], f[0]);
    assert.ok(e.shown && !e.bar, `${f[0]}: the message instead of the bar`);
    assert.ok(e.button >= 44, `${f[0]}: a button a finger can press`);
    if (f === FAULTS[0]) {  // trying again is the same page load for every fault
      fault = null;
      await Promise.all([page.waitForNavigation(), page.tap("#error button")]);
      await h.waitForState(page, (s) => s.gameState === "MainMenu", 30000, "the menu after trying again");
      assert.equal(await page.evaluate(() => window.equipoiseError), undefined);
    }
    await context.close();
  }
});

test("an abort while playing stops the game with a message; trying again keeps the progress", async () => {
  const server = await h.startServer();
  cleanups.push(() => server.close());
  const page = await h.newPhonePage(await freshBrowser());
  const before = await openWithProfile(page, server.url(QUERY), "midgame");
  await page.evaluate(() => { try { abort("out of memory"); } catch (e) { /* the abort's own throw */ } });
  const e = await shownError(page);
  assert.match(e.text, /^Equipoise stopped \(.*out of memory.*\)\.$/);
  assert.ok(e.shown);
  await Promise.all([page.waitForNavigation(), page.tap("#error button")]);
  const s = await h.waitForState(page, (s) => s.gameState === "MainMenu", 30000, "the menu again");
  assert.deepEqual([s.PlayingLevel, s.cash], [before.PlayingLevel, before.cash]);
});

// The browser's storage kept: asked for once the player has won a level; where it is not kept
// and the game is not installed, the player hears once, ever, that installing keeps it safe.
// The browser's answers are played by the test (headless Chromium decides on its own).
const STORAGE = [
  // what, the browser grants, the game is installed, hint expected
  ["refused, in a tab", false, false, true],
  ["granted", true, false, false],
  ["refused, installed to the home screen", false, true, false],
];
for (const [what, grants, installed, hint] of STORAGE) {
  test(`persistent storage ${what}: asked once the player has played; the install hint ${hint ? "once" : "never"}`,
       async () => {
    const server = await h.startServer();
    cleanups.push(() => server.close());
    const page = await h.newPhonePage(await freshBrowser());
    await page.evaluateOnNewDocument((grants, installed) => {
      window.eqAsked = 0;
      // A grant lasts from visit to visit.
      navigator.storage.persisted = () => Promise.resolve(sessionStorage.getItem("eqKept") === "1");
      navigator.storage.persist = () => {
        ++window.eqAsked;
        if (grants) sessionStorage.setItem("eqKept", "1");
        return Promise.resolve(grants);
      };
      const media = window.matchMedia.bind(window);
      window.matchMedia = (q) => (/display-mode: (standalone|fullscreen)/.test(q) && installed
        ? { matches: true, media: q, addEventListener() {}, removeEventListener() {} } : media(q));
    }, grants, installed);
    const notices = async () => page.evaluate(() => document.getElementById("notice").textContent);
    await h.openGame(page, server.url(QUERY));
    await h.sleep(1500);
    assert.equal(await page.evaluate(() => window.eqAsked), 0, "not asked before the player has played");
    const r = await page.evaluate(() => Module.equipoise.run(["call UserData.NextLevel", "frames 2"]));
    assert.ok(r.ok, r.error);
    await page.waitForFunction(() => window.equipoiseStorageKept !== undefined, { timeout: 5000 });
    assert.equal(await page.evaluate(() => window.eqAsked), 1);
    await h.sleep(300);
    assert.equal(/Installing Equipoise/.test(await notices()), hint, await notices());
    if (!hint) return;
    // The next visit asks again (the answer was no) but says it no more.
    await h.openGame(page, server.url(QUERY));
    await page.waitForFunction(() => window.equipoiseStorageKept !== undefined, { timeout: 5000 });
    assert.equal(await page.evaluate(() => window.eqAsked), 1);
    await h.sleep(300);
    assert.ok(!/Installing Equipoise/.test(await notices()), "said once");
  });
}

describe("the page around the game", { concurrency: 3 }, () => {
  for (const [name, fn] of tests) nodeTest(name, fn);
});
