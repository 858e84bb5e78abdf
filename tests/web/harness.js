// What the browser tests share: the site served on 127.0.0.1, headless Chromium on a phone's
// viewport driven by puppeteer-core, real touch events, and the page's own automation
// (Module.equipoise) for what the game shows.
"use strict";
const path = require("path");
const fs = require("fs");
const nodeTest = require("node:test");
const os = require("os");
const puppeteer = require("puppeteer-core");
const { serve } = require("../../tools/web/serve.js");

const ROOT = path.resolve(__dirname, "../..");
const SITE = process.env.EQ_WEB_SITE || path.join(ROOT, "build/web/site");
const CHROMIUM = process.env.EQ_CHROMIUM || "/usr/bin/chromium";
// A phone: 390 x 844 CSS pixels at a device pixel ratio of 3.
const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

function sleep(ms) {
  return new Promise((r) => setTimeout(r, ms));
}

// The site (or another folder) on a free port of 127.0.0.1; close() also drops kept-alive
// connections. options: serve.js's caching and intercept, a host's part played.
async function startServer(port = 0, options = {}, root = SITE) {
  const server = await serve(root, "127.0.0.1", port, options);
  return {
    server,
    port: server.address().port,
    url: (query = "") => `http://127.0.0.1:${server.address().port}/${query}`,
    close: () => new Promise((r) => { server.closeAllConnections(); server.close(() => r()); }),
  };
}

// extraArgs: more Chromium switches (the benchmark lifts the display's frame-rate cap).
async function launch(userDataDir, extraArgs = []) {
  return puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    userDataDir,
    args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
           "--no-first-run", "--no-default-browser-check", ...extraArgs],
  });
}

function tempProfile() {
  return fs.mkdtempSync(path.join(os.tmpdir(), "eq-browser-"));
}

// A page on the phone viewport, its console kept for the failure messages.
async function newPhonePage(browser, viewport = PHONE) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  page.log = [];
  page.on("console", (m) => page.log.push(m.text()));
  page.on("pageerror", (e) => page.log.push("pageerror: " + e.message));
  return page;
}

async function state(page) {
  return page.evaluate(() => Module.equipoise.state());
}

// Waits until the game's state satisfies test (a function of the state), up to ms.
async function waitForState(page, test, ms = 20000, what = "the game") {
  const end = Date.now() + ms;
  let last = null;
  while (Date.now() < end) {
    last = await page.evaluate(() =>
      window.Module && Module.equipoise && window.equipoiseStarted ? Module.equipoise.state() : null);
    if (last && test(last)) return last;
    await sleep(100);
  }
  throw new Error(`timed out waiting for ${what}; last state: ${JSON.stringify(last).slice(0, 600)}` +
                  `\npage log:\n${page.log.slice(-20).join("\n")}`);
}

// Opens the game and waits for the interactive main menu (up to ms).
async function openGame(page, url, ms = 30000) {
  await page.goto(url);
  return waitForState(page, (s) => s.scene === "Game" && s.gameState === "MainMenu" &&
                                    s.screens.includes("MainMenu"), ms, "the main menu");
}

// The game's screen pixels (y up) to the page's CSS pixels.
async function toPage(page, x, y) {
  const g = await page.evaluate(() => {
    const r = Module.canvas.getBoundingClientRect();
    return { left: r.left, top: r.top, w: r.width, h: r.height,
             bw: Module.canvas.width, bh: Module.canvas.height };
  });
  return { x: g.left + x * g.w / g.bw, y: g.top + (g.bh - y) * g.h / g.bh };
}

// Real touch events through the DevTools protocol (one session a page: a touch begun on one
// must end on it).
async function touch(page, type, points) {
  if (!page.touchSession) page.touchSession = await page.createCDPSession();
  await page.touchSession.send("Input.dispatchTouchEvent", {
    type,
    touchPoints: points.map((p, i) => ({ x: p.x, y: p.y, id: p.id ?? i, radiusX: 4, radiusY: 4, force: 1 })),
  });
}

async function tap(page, at) {
  await touch(page, "touchStart", [at]);
  await sleep(80);
  await touch(page, "touchEnd", []);
  await sleep(80);
}

// A finger from one point to another in steps, as a player drags.
async function drag(page, from, to, steps = 10) {
  await touch(page, "touchStart", [from]);
  await sleep(50);
  for (let i = 1; i <= steps; ++i) {
    const t = i / steps;
    await touch(page, "touchMove", [{ x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t }]);
    await sleep(30);
  }
  await touch(page, "touchEnd", []);
  await sleep(50);
}

// Where a finger finds the named button, in page pixels; throws when it does not show.
async function buttonAt(page, name) {
  const b = await page.evaluate((n) => Module.equipoise.button(n), name);
  if (!b) throw new Error(`no button ${name} shows`);
  return toPage(page, b.x, b.y);
}

// Taps a button once it shows and takes touches (its entrance over).
async function tapButton(page, name, ms = 10000) {
  const end = Date.now() + ms;
  for (;;) {
    const b = await page.evaluate((n) => Module.equipoise.button(n), name);
    if (b && !b.covered) {
      await tap(page, await toPage(page, b.x, b.y));
      return;
    }
    if (Date.now() > end) throw new Error(`button ${name} never showed uncovered`);
    await sleep(100);
  }
}

// The canvas as the screen shows it, sampled on a grid: [{x, y, r, g, b}] with x, y in 0..1
// from the top left. The screenshot is decoded by the page itself.
async function sampleScreen(page, file) {
  const rect = await page.evaluate(() => {
    const r = Module.canvas.getBoundingClientRect();
    return { x: r.left, y: r.top, width: r.width, height: r.height };
  });
  // The folder is made here: the test files run side by side, none may count on another's.
  if (file) fs.mkdirSync(path.dirname(file), { recursive: true });
  const png = await page.screenshot({ clip: rect, path: file });
  return page.evaluate(async (b64) => {
    const img = new Image();
    img.src = "data:image/png;base64," + b64;
    await img.decode();
    const c = document.createElement("canvas");
    c.width = img.width;
    c.height = img.height;
    const ctx = c.getContext("2d");
    ctx.drawImage(img, 0, 0);
    const out = [];
    for (let j = 0; j < 40; ++j)
      for (let i = 0; i < 20; ++i) {
        const x = (i + 0.5) / 20, y = (j + 0.5) / 40;
        const d = ctx.getImageData(Math.floor(x * c.width), Math.floor(y * c.height), 1, 1).data;
        out.push({ x, y, r: d[0], g: d[1], b: d[2] });
      }
    return out;
  }, Buffer.from(png).toString("base64"));
}

// A test file's server, started before its tests and closed after them, and the temporary
// browser profiles the returned profileDir() hands out, removed then; with `browser`, one
// browser on a profile of its own too, closed first. `ready` gets {server, browser} once up.
function useServer(ready, { browser = false } = {}) {
  const dirs = [];
  const profileDir = () => {
    const d = tempProfile();
    dirs.push(d);
    return d;
  };
  const made = {};
  nodeTest.before(async () => {
    made.server = await startServer();
    if (browser) made.browser = await launch(profileDir());
    ready(made);
  });
  nodeTest.after(async () => {
    if (made.browser) await made.browser.close();
    if (made.server) await made.server.close();
    for (const d of dirs) fs.rmSync(d, { recursive: true, force: true });
  });
  return profileDir;
}

module.exports = { useServer, ROOT, SITE, PHONE, sleep, startServer, launch, tempProfile, newPhonePage, state,
                   waitForState, openGame, toPage, touch, tap, drag, buttonAt, tapButton,
                   sampleScreen };
