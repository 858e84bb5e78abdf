// The save code in the browser, played with real touches: a player at level 25 keeps the code
// as a downloaded file; a fresh browser profile refuses a damaged code pasted into the page's
// text box, then opens the file through the picker, loads it, and has level 25 and its coins,
// still after a reload.
//
//     node --test tests/web/savecode.test.js     (after the web build: cmake --build --preset web)
"use strict";
const { test } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("fs");
const path = require("path");
const h = require("./harness.js");

const QUERY = "?seed=1&date=2026-12-23";
let server;
const tempDir = h.useServer((made) => ({ server } = made));

// The menu with nothing over it, the settings open over it and then the save code pop-up.
async function openSaveCode(page) {
  await h.waitForState(page, (s) => s.backTop === "MainMenu", 10000, "the menu alone");
  await h.tapButton(page, "SettingButton");
  await h.waitForState(page, (s) => s.screens.includes("Setting"), 5000, "the settings");
  await h.tapButton(page, "SaveCodeButton");
  return h.waitForState(page, (s) => s.screens.includes("SaveCode") && s.texts.SaveCode,
                        5000, "the save code pop-up");
}

// What the pop-up says below its buttons.
function said(s) {
  return (s.texts.SaveCode || []).find((t) => /code|file|LEVEL/.test(t) && !t.startsWith("EQ-") &&
                                               !/^(Your progress|Load a profile)/.test(t)) || "";
}

test("a code kept as a file in one profile loads in a fresh one; a damaged one changes nothing",
     async () => {
  // A player at level 25 with 3000 coins, past the tutorials, today's gift and offer seen.
  const from = await h.launch(tempDir());
  let code;
  const downloads = tempDir();
  try {
    const page = await h.newPhonePage(from);
    await page.goto(server.url("manifest.webmanifest"));
    await page.evaluate(() => {
      const keys = { MaxLevel: 24, Cash: 3000, Star: 25, Tutorial_1: 1, Tutorial_2: 1,
                     ItemScale_0: 2, ItemRoot_0: 2, Day: 23, DailyCount: 2, OnlyChance: 24 };
      for (const [k, v] of Object.entries(keys)) localStorage.setItem("equipoise." + k, String(v));
    });
    let s = await h.openGame(page, server.url(QUERY));
    assert.equal(s.PlayingLevel, 24);
    s = await openSaveCode(page);
    code = s.texts.SaveCode.find((t) => t.startsWith("EQ-")).replace(/\s+/g, "");
    assert.match(code, /^EQ-[0-9A-Z-]+$/);

    const cdp = await page.createCDPSession();
    await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
    await h.tapButton(page, "SaveFileButton");
    const file = path.join(downloads, "equipoise-save.txt");
    for (let i = 0; i < 50 && !fs.existsSync(file); ++i) await h.sleep(100);
    assert.equal(fs.readFileSync(file, "utf8"), code + "\n");
  } finally {
    await from.close();
  }

  const to = await h.launch(tempDir());
  try {
    const page = await h.newPhonePage(to);
    let s = await h.openGame(page, server.url(QUERY));
    assert.equal(s.PlayingLevel, 0);
    await openSaveCode(page);

    // PASTE asks in the page's own text box; a code with one letter wrong is refused.
    const wrong = code.slice(0, 8) + (code[8] === "7" ? "8" : "7") + code.slice(9);
    page.once("dialog", (d) => d.accept(wrong));
    await h.tapButton(page, "PasteButton");
    s = await h.waitForState(page, (s) => /damaged/.test(said(s)), 5000, "the refusal");
    assert.equal(s.PlayingLevel, 0);
    assert.equal(await h.buttonAt(page, "LoadButton").catch(() => null), null, "no LOAD offered");

    // OPEN FILE opens the picker; the file read is said back, and LOAD plays it.
    const [chooser] = await Promise.all([page.waitForFileChooser(),
                                         h.tapButton(page, "OpenFileButton")]);
    await chooser.accept([path.join(downloads, "equipoise-save.txt")]);
    s = await h.waitForState(page, (s) => /LEVEL 25 with 3000 coins/.test(said(s)), 5000,
                             "the code said back");
    assert.equal(s.PlayingLevel, 0, "nothing loaded before LOAD");
    await h.tapButton(page, "LoadButton");
    s = await h.waitForState(page, (s) => s.gameState === "MainMenu" && s.PlayingLevel === 24 &&
                                           !s.screens.includes("Setting"), 5000, "the loaded menu");
    assert.equal(s.cash, 3000);
    assert.ok(s.texts.MainMenu.includes("LEVEL 25"), JSON.stringify(s.texts));
    assert.ok(s.texts.Hud.includes("3000"), JSON.stringify(s.texts));

    s = await h.openGame(page, server.url(QUERY));
    assert.equal(s.PlayingLevel, 24, "stored, not only shown");
    assert.equal(s.cash, 3000);
  } finally {
    await to.close();
  }
});
