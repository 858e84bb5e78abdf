// The phone in the hand, in headless Chromium on a phone's viewport with real touch events: the
// vibration the game asks of the browser (navigator.vibrate, recorded here) — a short pulse as
// each item lands on a plate and a pattern of its own on the win —, and a browser without
// vibration, where the game asks for nothing and plays on.
//
//     node --test tests/web/phone.test.js     (after the web build: cmake --build --preset web)
"use strict";
const { test } = require("node:test");
const assert = require("node:assert/strict");
const h = require("./harness.js");

const QUERY = "?seed=1&date=2026-12-23";
let server, browser;
h.useServer((made) => ({ server, browser } = made), { browser: true });

// Plays level 1 of a fresh profile by touch: both items on the plates, up to the victory.
async function winLevelOne(page) {
  await h.tapButton(page, "TapToStart");
  let s = await h.waitForState(page, (s) => s.gameState === "GamePlay" && s.items.length === 2 &&
                                             s.items.every((i) => i.pickable), 10000, "level 1");
  const plates = [s.plates.left.screen, s.plates.right.screen];
  for (let k = 0; k < 2; ++k) {
    s = await h.state(page);
    const item = s.items.filter((i) => i.area === "Inventory")[0];
    await h.drag(page, await h.toPage(page, ...item.screen), await h.toPage(page, ...plates[k]));
    await h.waitForState(page, (s) => s.plates.left.count + s.plates.right.count === k + 1,
                         5000, `item ${k + 1} on a plate`);
  }
  await h.waitForState(page, (s) => s.screens.includes("Victory"), 10000, "the victory");
}

test("a phone that vibrates feels each landing and the win", async () => {
  const context = await browser.createBrowserContext();
  const page = await h.newPhonePage(context);
  await page.evaluateOnNewDocument(() => {
    window.felt = [];
    Object.defineProperty(navigator, "vibrate", {
      value: (pattern) => { window.felt.push(Array.isArray(pattern) ? pattern : [pattern]); return true; },
    });
  });
  await h.openGame(page, server.url(QUERY));
  await winLevelOne(page);
  const felt = await page.evaluate(() => window.felt);
  assert.deepEqual(felt, [[15], [15], [50, 60, 50, 60, 160]],
                   "a pulse for each landing, then the win's own pattern");
  await context.close();
});

test("a browser without vibration is asked for nothing and the game plays on", async () => {
  const context = await browser.createBrowserContext();
  const page = await h.newPhonePage(context);
  await page.evaluateOnNewDocument(() => { delete Navigator.prototype.vibrate; });
  await h.openGame(page, server.url(QUERY));
  assert.equal(await page.evaluate(() => typeof navigator.vibrate), "undefined");
  await winLevelOne(page);
  assert.ok(!page.log.some((l) => l.startsWith("pageerror")), page.log.join("\n"));
  await context.close();
});
