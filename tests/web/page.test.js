// The page the game comes in, in headless Chromium on a phone's viewport: a first visit over a
// slow link (compressed files, the loading bar counting every byte), the loading scene's
// picture, the rating address, and the web's conventions for zoom, language, description and
// the canvas's name.
//
//     node --test tests/web/page.test.js     (after the web build: cmake --build --preset web)
"use strict";
const { test } = require("node:test");
const assert = require("node:assert/strict");
const path = require("path");
const h = require("./harness.js");

const QUERY = "?seed=1&date=2026-12-23";
const GAME_FILES = ["equipoise.js", "equipoise.wasm", "equipoise.data"];
let server, browser;
h.useServer((made) => ({ server, browser } = made), { browser: true });

// A page in a context of its own: no cache, no service worker, as a first visit.
async function firstVisitPage() {
  const ctx = await browser.createBrowserContext();
  const page = await h.newPhonePage(ctx);
  page.closeContext = () => ctx.close();
  return page;
}

test("a first visit over a slow link: compressed files, and a bar over every byte", async () => {
  const page = await firstVisitPage();
  try {
    await page.emulateNetworkConditions({ download: 2e6 / 8, upload: 750e3 / 8, latency: 40 });
    // The bar's width at every frame, by the page's clock.
    await page.evaluateOnNewDocument(() => {
      window.eqBar = [];
      (function watch() {
        const b = document.querySelector("#bar > div");
        if (b && !window.equipoiseStarted)
          window.eqBar.push([performance.now(), parseFloat(b.style.width) || 0]);
        requestAnimationFrame(watch);
      })();
    });
    await h.openGame(page, server.url(QUERY), 60000);
    const { bar, files } = await page.evaluate((names) => ({
      bar: window.eqBar,
      files: names.map((n) => performance.getEntriesByType("resource")
        .filter((r) => new URL(r.name).pathname.endsWith("/" + n))
        .map((r) => ({ start: r.requestStart, end: r.responseEnd,
                       encoded: r.encodedBodySize, decoded: r.decodedBodySize }))),
    }), GAME_FILES);
    files.forEach((f, i) => {
      assert.equal(f.length, 1, `${GAME_FILES[i]} is downloaded once (${JSON.stringify(f)})`);
      assert.ok(f[0].encoded < f[0].decoded * 0.5,
                `${GAME_FILES[i]} arrives compressed: ${f[0].encoded} of ${f[0].decoded} bytes`);
    });
    const widths = bar.map((b) => b[1]);
    const trace = bar.map((b) => `${b[0].toFixed(0)}:${b[1]}`).join(" ");
    for (let i = 1; i < widths.length; ++i)
      assert.ok(widths[i] >= widths[i - 1], `the bar never goes back: ${trace}`);
    // Full only once the last byte of the last of the three is in.
    const lastEnd = Math.max(...files.map((f) => f[0].end));
    const early = bar.filter((b) => b[0] < lastEnd - 100);
    assert.ok(early.every((b) => b[1] < 100), `full before the last file (${lastEnd}): ${trace}`);
    assert.ok(new Set(widths.filter((w) => w > 0 && w < 100)).size >= 5, "it moves by steps");
    // The link is steady, so the bar moves with time: halfway through the downloads it is near
    // half full (a bar counting one file, or the raw bytes, is far off).
    const first = Math.min(...files.map((f) => f[0].start));
    const mid = (first + lastEnd) / 2;
    const atMid = bar.filter((b) => b[0] <= mid).pop();
    assert.ok(atMid && atMid[1] > 25 && atMid[1] < 75,
              `halfway through the downloads the bar shows ${atMid && atMid[1]}%`);
    assert.ok(widths[widths.length - 1] > 90, "the bar fills");
  } finally {
    await page.closeContext();
  }
});

test("while the loading scene waits, the canvas shows the game's name and the balance", async () => {
  const page = await firstVisitPage();
  try {
    await page.goto(server.url(QUERY));
    await page.waitForFunction(() => window.equipoiseStarted, { polling: "raf", timeout: 30000 });
    const px = await h.sampleScreen(page, path.join(h.ROOT, "build/web/screenshots/loading.png"));
    const s = await h.state(page);
    assert.equal(s.scene, "Loading", "sampled during the wait");
    assert.ok(s.texts && JSON.stringify(s.texts).includes("Equipoise"), JSON.stringify(s.texts));
    // On the 20 x 40 grid of samples: the sky nearly everywhere, a few on the thin shapes.
    const count = (f) => px.filter(f).length;
    assert.ok(count((p) => p.b > p.r + 40) > 0.6 * px.length, "the sky behind");
    assert.ok(count((p) => p.r > 200 && p.g > 150 && p.b < 120) >= 3, "the balance's brass");
    assert.ok(count((p) => p.r > 235 && p.g > 235 && p.b > 235) >= 3, "the name's white letters");
  } finally {
    await page.closeContext();
  }
});

test("RATE opens the game's page in a new tab: never a blank tab, nor a market address", async () => {
  const page = await firstVisitPage();
  const ctx = page.browserContext();
  try {
    await page.evaluateOnNewDocument(() => {
      const open = window.open;
      window.eqOpened = [];
      window.open = function (...args) {
        window.eqOpened.push(args);
        return open.apply(this, args);
      };
    });
    await h.openGame(page, server.url(QUERY));
    const r = await page.evaluate(() => Module.equipoise.run(["call UI_Game.OpenUI.RateUs"]));
    assert.ok(r.ok, r.error);
    await h.sleep(500);  // the prompt's entrance
    await h.tapButton(page, "RateButton");  // a real touch: a browser opens a tab on a gesture
    // The build's default page: the address the game is served from, without its options.
    const expected = server.url("");
    const tab = await ctx.waitForTarget((t) => t.url() === expected, { timeout: 10000 });
    assert.deepEqual(await page.evaluate(() => window.eqOpened),
                     [[expected, "_blank", "noopener,noreferrer"]]);
    const urls = ctx.targets().filter((t) => t.type() === "page").map((t) => t.url());
    assert.ok(!urls.some((u) => u === "about:blank" || u.startsWith("market:")), urls.join(" "));
    const opened = await tab.page();
    if (opened) await opened.close();
  } finally {
    await page.closeContext();
  }
});

// Two fingers spreading apart about a point, as real touches; the page's zoom after them.
async function pinch(page, at) {
  const fingers = (d) => [{ x: at.x - d, y: at.y, id: 0 }, { x: at.x + d, y: at.y, id: 1 }];
  await h.touch(page, "touchStart", fingers(15));
  for (let d = 15; d <= 90; d += 5) {
    await h.touch(page, "touchMove", fingers(d));
    await h.sleep(16);
  }
  await h.touch(page, "touchEnd", []);
  await h.sleep(400);
  return page.evaluate(() => window.visualViewport.scale);
}

test("zoom is not disabled: a pinch beside the game zooms the page, one on the canvas does not", async () => {
  const page = await firstVisitPage();
  try {
    // Landscape, where the canvas is a 9:16 strip with the page on either side.
    await page.setViewport({ width: 844, height: 390, deviceScaleFactor: 3, isMobile: true,
                             hasTouch: true });
    await h.openGame(page, server.url(QUERY));
    const viewport = await page.$eval("meta[name=viewport]", (m) => m.content);
    assert.doesNotMatch(viewport, /user-scalable\s*=\s*(no|0)|maximum-scale\s*=\s*[0-4](\.\d*)?\b/,
                        viewport);
    const r = await page.evaluate(() => {
      const b = Module.canvas.getBoundingClientRect();
      return { left: b.left, right: b.right, top: b.top, bottom: b.bottom };
    });
    assert.ok(r.left > 100, "the canvas leaves room beside it in landscape");
    const middle = { x: (r.left + r.right) / 2, y: (r.top + r.bottom) / 2 };
    assert.equal(await pinch(page, middle), 1, "a pinch on the game is the game's");
    // A drag on the canvas neither zooms nor scrolls the page.
    await h.drag(page, middle, { x: middle.x, y: r.top + 20 });
    assert.deepEqual(await page.evaluate(() => [visualViewport.scale, scrollX, scrollY]), [1, 0, 0]);
    assert.ok(await pinch(page, { x: r.left / 2, y: middle.y }) > 1.2, "the page beside it zooms");
    assert.ok(!page.log.some((l) => l.startsWith("pageerror")), page.log.join("\n"));
  } finally {
    await page.closeContext();
  }
});

test("the page says its language and what it is, and the canvas has a name", async () => {
  const page = await firstVisitPage();
  try {
    await h.openGame(page, server.url(QUERY));
    assert.equal(await page.evaluate(() => document.documentElement.lang), "en");
    const description = await page.$eval("meta[name=description]", (m) => m.content);
    assert.match(description, /Equipoise.*balance/);
    // The name assistive technology reads for the canvas, from the accessibility tree.
    const canvas = await page.$("#canvas");
    const node = await page.accessibility.snapshot({ root: canvas, interestingOnly: false });
    assert.ok(node && node.role === "image" && /Equipoise/.test(node.name || ""),
              JSON.stringify(node));
  } finally {
    await page.closeContext();
  }
});

test("the frame drawn under the height cap is stretched pixel for pixel only at a whole multiple", async () => {
  const page = await firstVisitPage();
  try {
    await h.openGame(page, server.url(QUERY));
    // The page's own phone (390 x 844 at DPR 3) and then, on the same page, shapes around it.
    const shapes = [
      { viewport: h.PHONE, buffer: [591, 1280], stretch: "pixelated" },  // x 1.98
      { viewport: { ...h.PHONE, width: 360, height: 800 }, buffer: [576, 1280], stretch: "auto" },
      { viewport: { ...h.PHONE, width: 360, height: 640, deviceScaleFactor: 2 },
        buffer: [720, 1280], stretch: "pixelated" },  // drawn at the device's own pixels
    ];
    for (const s of shapes) {
      await page.setViewport(s.viewport);
      const end = Date.now() + 5000;
      let seen;
      do {
        await h.sleep(100);
        seen = await page.evaluate(() => ({ buffer: [Module.canvas.width, Module.canvas.height],
                                            stretch: getComputedStyle(Module.canvas).imageRendering }));
      } while (Date.now() < end && (seen.buffer[0] !== s.buffer[0] || seen.stretch !== s.stretch));
      assert.deepEqual(seen, { buffer: s.buffer, stretch: s.stretch },
                       `${s.viewport.width}x${s.viewport.height} at DPR ${s.viewport.deviceScaleFactor}`);
    }
  } finally {
    await page.closeContext();
  }
});
