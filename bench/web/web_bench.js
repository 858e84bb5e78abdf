#!/usr/bin/env node
// The browser build's figures, in headless Chromium (SwiftShader) on this machine:
//   - the page's weight, gzipped: everything a first visit downloads;
//   - from the page's load to the interactive main menu;
//   - frames per second of the menu, a level in play and the settings over it, against a page
//     that only clears a canvas of the same drawing-buffer size (bench/web/clear.html), and the
//     game's milliseconds per frame (its step and its drawing): at the display's 60 Hz at
//     720 x 1280 (DPR 1), and with the frame cap lifted on a 390 x 844 phone at DPR 3, where the
//     ratio says what the game's frame costs (see CASES);
//
//   - from the page's load to the interactive main menu on a first visit over Chromium's
//     emulated network: a phone's slow link (1.6 Mbps down, 150 ms) and an ordinary one
//     (9 Mbps, 60 ms), with when each file arrived;
//
//     node bench/web/web_bench.js          (after cmake --build --preset web)
//     EQ_BENCH_PARTS=net node bench/web/web_bench.js    only some parts: weight, net, loads,
//                                                       frames (comma-separated)
"use strict";
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");
const h = require("../../tests/web/harness.js");
const { serve } = require("../../tools/web/serve.js");

const SECONDS = Number(process.env.EQ_BENCH_SECONDS || 6);
const LOADS = Number(process.env.EQ_BENCH_LOADS || 5);
const NET_LOADS = Number(process.env.EQ_BENCH_NET_LOADS || 3);
const PARTS = new Set((process.env.EQ_BENCH_PARTS || "weight,net,loads,frames").split(","));
// The emulated links: throughput in bits a second, latency added to every request.
const LINKS = [
  { name: "1.6 Mbps / 150 ms", down: 1.6e6, up: 750e3, latency: 150, goal: 5.0 },
  { name: "9 Mbps / 60 ms", down: 9e6, up: 1.5e6, latency: 60, goal: 2.5 },
];

// The frame-rate cases: a desktop-sized canvas at the display's 60 Hz, and a phone (390 x 844
// CSS pixels at DPR 3: 1170 x 2532 device pixels, drawn at 591 x 1280 under the height cap) with
// Chromium's frame cap lifted (--disable-gpu-vsync --disable-frame-rate-limit: requestAnimation-
// Frame then runs as fast as frames are made), where the ratio to the clear-only page says what
// a frame of the game costs beyond the page's own.
const CASES = [
  { name: "60 Hz", uncapped: false, goal: 0.95,
    viewport: { width: 720, height: 1280, deviceScaleFactor: 1 } },
  { name: "uncapped", uncapped: true, goal: 0.25,
    viewport: { width: 390, height: 844, deviceScaleFactor: 3 } },
];
// The screens measured, one after another in one page: the menu, a level in play, and the
// settings pop-up over the level (its dimmer over the scene kept in a texture).
const SCREENS = [
  { name: "menu", reach: async () => {} },
  { name: "level", reach: async (page) => {
      await h.tapButton(page, "TapToStart");
      await h.waitForState(page, (s) => s.gameState === "GamePlay");
    } },
  { name: "settings", reach: async (page) => {
      await h.tapButton(page, "SettingButton");
      await h.waitForState(page, (s) => s.screens.includes("Setting"), 5000, "the settings");
    } },
];

// Runs in the page before its own script: catches the page's Module as it is made and notes,
// by the page's clock, when main() is called, when the first frame starts and ends, and the
// first frame after which the interactive main menu shows.
function watchLoad() {
  let module;
  window.eqLoad = {};
  Object.defineProperty(window, "Module", {
    configurable: true,
    get: () => module,
    set: (m) => {
      module = m;
      const e = window.eqLoad;
      m.onRuntimeInitialized = () => { e.main = performance.now(); };
      // Each frame until the menu: when it began, and how long the game's step and drawing took.
      e.frames = [];
      m.preMainLoop = () => {
        const now = performance.now();
        if (e.frame1 === undefined) e.frame1 = now;
        if (e.menu === undefined) e.frames.push([now, 0]);
      };
      m.postMainLoop = () => {
        const now = performance.now();
        if (e.frame1End === undefined) e.frame1End = now;
        if (e.menu === undefined && e.frames.length) {
          const f = e.frames[e.frames.length - 1];
          f[1] = now - f[0];
        }
        if (e.menu !== undefined || !m.equipoise) return;
        const s = m.equipoise.state();
        if (s && s.scene === "Game" && s.gameState === "MainMenu" && s.screens.includes("MainMenu"))
          e.menu = performance.now();
      };
    },
  });
}

async function countFrames(page, seconds, game) {
  return page.evaluate(async (seconds, game) => {
    let frames = 0, ms = 0;
    const end = performance.now() + seconds * 1000;
    await new Promise((done) => {
      function tick() {
        ++frames;
        if (game) ms += Module.equipoise.frameMs();
        if (performance.now() < end) requestAnimationFrame(tick);
        else done();
      }
      requestAnimationFrame(tick);
    });
    return { fps: frames / seconds, ms: game ? ms / frames : 0 };
  }, seconds, game);
}

// One first visit (a fresh browser context: no cache, no service worker) over link (or the
// machine's own speed): the page's clock at each step, from the start of the navigation.
async function firstVisit(browser, url, link) {
  const ctx = await browser.createBrowserContext();
  try {
    const page = await h.newPhonePage(ctx);
    if (link)
      await page.emulateNetworkConditions({ download: link.down / 8, upload: link.up / 8,
                                            latency: link.latency });
    await page.evaluateOnNewDocument(watchLoad);
    await h.openGame(page, url, 60000);
    return await page.evaluate(() => {
      const e = window.eqLoad;
      const entry = (name) =>
        performance.getEntriesByType("resource").find((x) => x.name.split("?")[0].endsWith(name));
      const done = (name) => (entry(name) ? entry(name).responseEnd : NaN);
      const sent = performance.getEntriesByType("resource")
        .concat(performance.getEntriesByType("navigation"))
        .reduce((n, x) => n + (x.transferSize || 0), 0);
      return { html: performance.getEntriesByType("navigation")[0].responseEnd,
               js: done("equipoise.js"), wasm: done("equipoise.wasm"),
               data: done("equipoise.data"), bytes: sent, ...e };
    });
  } finally {
    await ctx.close();
  }
}

const f = (ms) => (ms / 1000).toFixed(2);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

function printLoads(loads) {
  console.log("  page  js    wasm  data  main  frame1 f1-end menu  | main() first-frame | " +
              "frames to the menu, the slowest (ms), the longest gap between frames (ms)");
  for (const t of loads) {
    const fr = t.frames || [];
    const slow = fr.map((x) => x[1]).sort((a, b) => b - a).slice(0, 3).map((x) => x.toFixed(0));
    let gap = 0;
    for (let i = 1; i < fr.length; ++i) gap = Math.max(gap, fr[i][0] - fr[i - 1][0]);
    console.log(`  ${f(t.html)}  ${f(t.js)}  ${f(t.wasm)}  ${f(t.data)}  ${f(t.main)}  ` +
                `${f(t.frame1)}  ${f(t.frame1End)}   ${f(t.menu)}  | ` +
                `${(t.frame1 - t.main).toFixed(0).padStart(4)} ms ${(t.frame1End - t.frame1).toFixed(0).padStart(4)} ms | ` +
                `${fr.length} frames, ${slow.join(" ")}; gap ${gap.toFixed(0)}`);
  }
}

(async () => {
  if (PARTS.has("weight")) {
    // What a first visit downloads: each file as it is, and the compressed copies the build
    // writes beside it (a server picks one by the browser's Accept-Encoding); where the build
    // wrote none, gzip -9 of it.
    let raw = 0, gzTotal = 0, brTotal = 0;
    const rows = [];
    const size = (file) => (fs.existsSync(file) ? fs.statSync(file).size : NaN);
    for (const name of fs.readdirSync(h.SITE).sort()) {
      if (/\.(gz|br)$/.test(name)) continue;
      const file = path.join(h.SITE, name);
      const data = fs.readFileSync(file);
      let gz = size(file + ".gz"), br = size(file + ".br");
      if (Number.isNaN(gz)) gz = zlib.gzipSync(data, { level: 9 }).length;
      raw += data.length;
      gzTotal += gz;
      brTotal += Number.isNaN(br) ? gz : br;
      rows.push(`  ${name.padEnd(24)} ${String(data.length).padStart(9)} ${String(gz).padStart(9)} ` +
                `${(Number.isNaN(br) ? "-" : String(br)).padStart(9)}`);
    }
    console.log("page weight (bytes: raw, gzip, brotli):\n" + rows.join("\n") +
                `\n  ${"total".padEnd(24)} ${String(raw).padStart(9)} ${String(gzTotal).padStart(9)} ` +
                `${String(brTotal).padStart(9)}`);
  }

  const site = await h.startServer();
  const clear = await serve(__dirname, "127.0.0.1", 0);
  const browser = await h.launch(h.tempProfile());
  const uncapped = await h.launch(h.tempProfile(),
                                  ["--disable-gpu-vsync", "--disable-frame-rate-limit"]);
  const url = site.url("?seed=1&date=2026-12-23");
  try {
    if (PARTS.has("net")) {
      // A first visit over an emulated link, against the goal for a usable menu.
      for (const link of LINKS) {
        const loads = [];
        for (let i = 0; i < NET_LOADS; ++i) loads.push(await firstVisit(browser, url, link));
        console.log(`first visit over ${link.name} (${(loads[0].bytes / 1e6).toFixed(2)} MB ` +
                    "over the network), s from the navigation's start:");
        printLoads(loads);
        const m = median(loads.map((t) => t.menu)) / 1000;
        console.log(`load to interactive menu over ${link.name}: ` +
                    `${loads.map((t) => f(t.menu)).join(" ")} s (median ${m.toFixed(2)}, ` +
                    `goal <= ${link.goal.toFixed(1)}: ${m <= link.goal ? "met" : "missed"})`);
      }
    }

    if (PARTS.has("loads")) {
      // Load to menu, on a fresh profile each time (the service worker not yet in), with where
      // the time goes, in the page's own clock (from the start of the navigation).
      const loads = [];
      for (let i = 0; i < LOADS; ++i) loads.push(await firstVisit(browser, url, null));
      console.log("load to interactive menu, s from the navigation's start (the game's loading " +
                  "scene waits 1.5 s of game time from its first frame):");
      printLoads(loads);
      const menus = loads.map((t) => t.menu).sort((a, b) => a - b);
      console.log(`load to interactive menu: ${loads.map((t) => f(t.menu)).join(" ")} s ` +
                  `(median ${f(median(menus))}, worst ${f(menus[menus.length - 1])})`);
    }

    if (PARTS.has("frames")) {
      // Each screen against the clear-only page of the same drawing buffer, measured in the
      // same browser just before; the ratio is the figure (the clear-only page's own rate
      // moves with the machine's load, the ratio much less).
      for (const c of CASES) {
        const b = c.uncapped ? uncapped : browser;
        const ctx = await b.createBrowserContext();
        const page = await h.newPhonePage(ctx, { ...c.viewport, isMobile: true, hasTouch: true });
        await h.openGame(page, url);
        const buffer = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
        const cpage = await h.newPhonePage(ctx, { ...c.viewport, isMobile: true, hasTouch: true });
        await cpage.goto(`http://127.0.0.1:${clear.address().port}/clear.html?w=${buffer[0]}&h=${buffer[1]}`);
        await h.sleep(500);
        const base = await countFrames(cpage, SECONDS, false);
        await cpage.close();
        await page.bringToFront();
        const v = c.viewport;
        console.log(`${c.name}: ${v.width}x${v.height} CSS at DPR ${v.deviceScaleFactor}, drawing ` +
                    `buffer ${buffer[0]}x${buffer[1]}; clear-only ${base.fps.toFixed(1)} fps`);
        for (const screen of SCREENS) {
          await screen.reach(page);
          await h.sleep(1500);  // its entrance over
          const game = await countFrames(page, SECONDS, true);
          const ratio = game.fps / base.fps;
          console.log(`  ${screen.name.padEnd(9)} ${game.fps.toFixed(1).padStart(7)} fps, ratio ` +
                      `${ratio.toFixed(3)} (goal >= ${c.goal.toFixed(2)}: ` +
                      `${ratio >= c.goal ? "met" : "missed"}); game ${game.ms.toFixed(2)} ms a frame`);
        }
        await ctx.close();
      }
    }
  } finally {
    await browser.close();
    await uncapped.close();
    await site.close();
    clear.close();
  }
})().catch((e) => { console.error(e); process.exit(1); });
