#!/usr/bin/env node
// The browser build's figures, in headless Chromium (SwiftShader) on this machine:
//   - the page's weight, gzipped: everything a first visit downloads;
//   - from the page's load to the interactive main menu;
//   - frames per second of a level in play at 720 x 1280 (DPR 1) and at 1080 x 2340 (a phone's
//     360 x 780 CSS pixels at DPR 3), against a page that only clears a canvas of the same
//     drawing-buffer size, and the game's milliseconds per frame (its step and its drawing).
//
//     node bench/web/web_bench.js          (after cmake --build --preset web)
"use strict";
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");
const h = require("../../tests/web/harness.js");
const { serve } = require("../../tools/web/serve.js");

const SECONDS = Number(process.env.EQ_BENCH_SECONDS || 6);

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
  try {
    // Load to menu, on a fresh profile each time (the service worker not yet in).
    const loads = [];
    for (let i = 0; i < 3; ++i) {
      const ctx = await browser.createBrowserContext();
      const page = await h.newPhonePage(ctx);
      const t0 = Date.now();
      await h.openGame(page, site.url("?seed=1&date=2026-12-23"));
      loads.push((Date.now() - t0) / 1000);
      await ctx.close();
    }
    console.log(`load to interactive menu: ${loads.map((s) => s.toFixed(2)).join(" ")} s` +
                " (the game's own loading scene waits 1.5 s of it)");

    for (const v of [{ name: "720x1280", width: 720, height: 1280, deviceScaleFactor: 1 },
                     { name: "1080x2340", width: 360, height: 780, deviceScaleFactor: 3 }]) {
      const ctx = await browser.createBrowserContext();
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
      console.log(`${v.name} (drawing buffer ${buffer[0]}x${buffer[1]}): game ${game.fps.toFixed(1)} fps, ` +
                  `clear-only ${base.fps.toFixed(1)} fps, ratio ${(game.fps / base.fps).toFixed(2)}; ` +
                  `game ${game.ms.toFixed(2)} ms a frame`);
      await ctx.close();
    }
  } finally {
    await browser.close();
    await site.close();
    clear.close();
  }
})().catch((e) => { console.error(e); process.exit(1); });
