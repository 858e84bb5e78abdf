#!/usr/bin/env node
// The README's phone-sized pictures of the browser build: a fresh profile on a phone page (DPR
// 2; 390 x 844, a 9:19.5 phone, unless a size is given) wins level 1 by touch and the menu after
// it is kept.
//
//     node tools/web/phone_screenshot.js docs/screenshots/web_phone.png
//     node tools/web/phone_screenshot.js docs/screenshots/web_phone_21x9.png 360x840   (9:21)
"use strict";
const h = require("../../tests/web/harness.js");

(async () => {
  const out = process.argv[2] || "web_phone.png";
  const size = /^(\d+)x(\d+)$/.exec(process.argv[3] || "390x844");
  if (!size) throw new Error("the page size is WIDTHxHEIGHT in CSS pixels");
  const server = await h.startServer();
  const browser = await h.launch(h.tempProfile());
  try {
    const page = await h.newPhonePage(browser, { ...h.PHONE, width: Number(size[1]),
                                                 height: Number(size[2]), deviceScaleFactor: 2 });
    await h.openGame(page, server.url("?seed=1&date=2026-12-23"));
    await h.tapButton(page, "TapToStart");
    let s = await h.waitForState(page, (s) => s.gameState === "GamePlay" && s.items.length === 2 &&
                                               s.items.every((i) => i.pickable));
    const plates = [s.plates.left.screen, s.plates.right.screen];
    for (let k = 0; k < 2; ++k) {
      s = await h.state(page);
      const item = s.items.filter((i) => i.area === "Inventory")[0];
      await h.drag(page, await h.toPage(page, ...item.screen), await h.toPage(page, ...plates[k]));
      await h.waitForState(page, (s) => s.plates.left.count + s.plates.right.count === k + 1);
    }
    await h.waitForState(page, (s) => s.screens.includes("Victory"), 10000);
    await h.tapButton(page, "GetCashButton");
    await h.waitForState(page, (s) => s.gameState === "MainMenu" && s.PlayingLevel === 1 && s.cash > 0 &&
                                      s.texts.Hud.includes(String(s.cash)), 15000);
    await h.sleep(3000);  // the coins and the star land
    await page.screenshot({ path: out });
    console.log(`screenshot: ${out}`);
  } finally {
    await browser.close();
    await server.close();
  }
})().catch((e) => { console.error(e); process.exit(1); });
