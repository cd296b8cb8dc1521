// The whole game in the page as a phone's player meets it: from a fresh page the tutorial, then the first
// arena to its results and back to the menu, played with one finger on the touch screen (the autopilot
// reads the game through the page's hook; everything it does is a touch). Once in each orientation.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { playUntil, progress } from "./autopilot.mjs";
import { hook, launch, openGame, phoneContext, startServer, tapObject, waitFor, waitForScene } from "./support.mjs";

let server, browser;
before(async () => {
  server = await startServer();
  browser = await launch();
});
after(async () => {
  await browser?.close();
  server?.stop();
});

const kTutorialMs = 180_000;
const kMatchMs = 300_000;
const label = async (page, name) => (await hook(page, { cmd: "object", name })).text;
const manager = async (page, field) =>
  (await hook(page, { cmd: "get", object: "GameManager", component: "GameManager", field })).value;

for (const orientation of ["portrait", "landscape"]) {
  test(`held ${orientation}: the tutorial played to its end, then arena 1 to its results and back`,
       { timeout: kTutorialMs + kMatchMs + 60_000 }, async (t) => {
    const context = await phoneContext(browser, orientation);
    const page = await openGame(context, server.url);
    const start = await progress(page);
    assert.equal(start.games, 0);

    const began = Date.now();
    await tapObject(page, "b_Play");
    await waitForScene(page, "tutorial");
    await playUntil(page, (s) => s.scene.scene === "MainMenu", kTutorialMs);
    const tutored = await progress(page);
    assert.equal(tutored.games, 1, "the tutorial counts as the first game");
    const tutorialMs = Date.now() - began;

    await tapObject(page, "b_Play");
    await waitForScene(page, "1");
    const end = await playUntil(page, (s) => s.finished, kMatchMs);
    assert.equal(end.scene.scene, "1");
    t.diagnostic(`tutorial ${(tutorialMs / 1000).toFixed(0)} s, match ${((Date.now() - began - tutorialMs) / 1000).toFixed(0)} s ` +
                 `(${await manager(page, "playerDead") ? "the player fell" : "the player won"}, ` +
                 `game clock at ${end.scene.time.toFixed(0)} s)`);
    const earned = await manager(page, "goldEarn");
    assert.ok(earned >= 50, `the results pay at least the fifty for playing, not ${earned}`);
    assert.equal(await label(page, "t_goldEarn"), String(earned));
    const paid = await progress(page);
    assert.deepEqual(paid, { gold: tutored.gold + earned, level: tutored.level + 1, games: 2 });

    // No thanks shows after a moment and takes the player back to the menu, which shows the gold.
    await waitFor(async () => (await hook(page, { cmd: "where", object: "b_nothx" })).ok, (shown) => shown);
    await tapObject(page, "b_nothx");
    await waitForScene(page, "MainMenu");
    await waitFor(() => label(page, "t_gold"), (text) => text === String(paid.gold));
    await context.close();
  });
}
