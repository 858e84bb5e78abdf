#!/usr/bin/env node
// The browser build's figures, in headless Chromium (SwiftShader) on this machine:
//   - the page's weight, gzipped: everything a first visit downloads;
//   - from the page's load to the interactive main menu;
//   - frames per second of a level in play at 720 x 1280 (DPR 1) and at 1080 x 2340 (a phone's
//     360 x 780 CSS pixels at DPR 3), against a page that only clears a canvas of the same
//     drawing-buffer size, and the game's milliseconds per frame (its step and its drawing):
//     once at the display's 60 Hz, where both usually reach the cap, and once with the cap
//     lifted (Chromium's --disable-gpu-vsync --disable-frame-rate-limit), which gives the ratio
//     its meaning.
//
//     node bench/web/web_bench.js          (after cmake --build --preset web)
"use strict";
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");
const h = require("../../tests/web/harness.js");
const { serve } = require("../../tools/web/serve.js");

const SECONDS = Number(process.env.EQ_BENCH_SECONDS || 6);
const LOADS = Number(process.env.EQ_BENCH_LOADS || 5);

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
      m.preMainLoop = () => { if (e.frame1 === undefined) e.frame1 = performance.now(); };
      m.postMainLoop = () => {
        if (e.frame1End === undefined) e.frame1End = performance.now();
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

(async () => {
  // Weight.
  let total = 0;
  const rows = [];
  for (const f of fs.readdirSync(h.SITE).sort()) {
    const data = fs.readFileSync(path.join(h.SITE, f));
    const gz = zlib.gzipSync(data, { level: 9 }).length;
    total += gz;
    rows.push(`  ${f.padEnd(24)} ${String(data.length).padStart(9)} ${String(gz).padStart(9)}`);
  }
  console.log("page weight (bytes, raw and gzipped):\n" + rows.join("\n") +
              `\n  ${"total".padEnd(24)} ${"".padStart(9)} ${String(total).padStart(9)}`);

  const site = await h.startServer();
  const clear = await serve(__dirname, "127.0.0.1", 0);
  const browser = await h.launch(h.tempProfile());
  const uncapped = await h.launch(h.tempProfile(),
                                  ["--disable-gpu-vsync", "--disable-frame-rate-limit"]);
  try {
    // Load to menu, on a fresh profile each time (the service worker not yet in), with where
    // the time goes, in the page's own clock (from the start of the navigation).
    const loads = [];
    for (let i = 0; i < LOADS; ++i) {
      const ctx = await browser.createBrowserContext();
      const page = await h.newPhonePage(ctx);
      await page.evaluateOnNewDocument(watchLoad);
      await h.openGame(page, site.url("?seed=1&date=2026-12-23"));
      const t = await page.evaluate(() => {
        const e = window.eqLoad;
        const done = (name) => {
          const r = performance.getEntriesByType("resource").find((x) => x.name.endsWith(name));
          return r ? r.responseEnd : NaN;
        };
        return { html: performance.getEntriesByType("navigation")[0].responseEnd,
                 js: done("equipoise.js"), wasm: done("equipoise.wasm"),
                 data: done("equipoise.data"), ...e };
      });
      loads.push(t);
      await ctx.close();
    }
    const f = (ms) => (ms / 1000).toFixed(2);
    console.log("load to interactive menu, s from the navigation's start (the game's loading " +
                "scene waits 1.5 s of game time from its first frame):");
    console.log("  page  js    wasm  data  main  frame1 f1-end menu  | main() first-frame");
    for (const t of loads)
      console.log(`  ${f(t.html)}  ${f(t.js)}  ${f(t.wasm)}  ${f(t.data)}  ${f(t.main)}  ` +
                  `${f(t.frame1)}  ${f(t.frame1End)}   ${f(t.menu)}  | ` +
                  `${(t.frame1 - t.main).toFixed(0).padStart(4)} ms ${(t.frame1End - t.frame1).toFixed(0).padStart(4)} ms`);
    const menus = loads.map((t) => t.menu).sort((a, b) => a - b);
    console.log(`load to interactive menu: ${loads.map((t) => f(t.menu)).join(" ")} s ` +
                `(median ${f(menus[Math.floor(menus.length / 2)])}, worst ${f(menus[menus.length - 1])})`);

    for (const [cap, b] of [["60 Hz", browser], ["uncapped", uncapped]])
    for (const v of [{ name: "720x1280", width: 720, height: 1280, deviceScaleFactor: 1 },
                     { name: "1080x2340", width: 360, height: 780, deviceScaleFactor: 3 }]) {
      const ctx = await b.createBrowserContext();
      const page = await h.newPhonePage(ctx, { ...v, isMobile: true, hasTouch: true });
      await h.openGame(page, site.url("?seed=1&date=2026-12-23"));
      await h.tapButton(page, "TapToStart");
      await h.waitForState(page, (s) => s.gameState === "GamePlay");
      await h.sleep(1500);
      const buffer = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
      const game = await countFrames(page, SECONDS, true);
      const cpage = await h.newPhonePage(ctx, { ...v, isMobile: true, hasTouch: true });
      await cpage.goto(`http://127.0.0.1:${clear.address().port}/clear.html?w=${buffer[0]}&h=${buffer[1]}`);
      await h.sleep(500);
      const base = await countFrames(cpage, SECONDS, false);
      console.log(`${cap} ${v.name} (drawing buffer ${buffer[0]}x${buffer[1]}): game ${game.fps.toFixed(1)} fps, ` +
                  `clear-only ${base.fps.toFixed(1)} fps, ratio ${(game.fps / base.fps).toFixed(2)}; ` +
                  `game ${game.ms.toFixed(2)} ms a frame`);
      await ctx.close();
    }
  } finally {
    await browser.close();
    await uncapped.close();
    await site.close();
    clear.close();
  }
})().catch((e) => { console.error(e); process.exit(1); });
