// The browser build as a phone's player meets it: headless Chromium at a phone's size with touch, in both
// orientations. The play is done with touches; the game is read through the page's hook.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { hook, launch, openGame, phoneContext, screenshotColours, startServer, tapObject, touchDrag, waitFor,
         waitForScene } from "./support.mjs";

let server, browser;
before(async () => {
  server = await startServer();
  browser = await launch();
});
after(async () => {
  await browser?.close();
  server?.stop();
});

const typingFocused = (page) => page.evaluate(() => document.activeElement?.id === "typing");
const gold = async (page) => (await hook(page, { cmd: "store_get", key: "Gold", type: "int" })).value;

for (const orientation of ["portrait", "landscape"]) {
  describe(`a phone held ${orientation}`, () => {
    test("the page opens on the menu, drawn", async () => {
      const context = await phoneContext(browser, orientation);
      const page = await openGame(context, server.url);
      const play = await hook(page, { cmd: "where", object: "b_Play" });
      assert.ok(play.ok, play.error);
      await page.waitForTimeout(300);
      const shot = await screenshotColours(page, [play]);
      assert.ok(shot.distinct > 8, `the screenshot is nearly one colour (${shot.distinct} colours)`);
      const [r, g, b] = shot.at[0];
      assert.ok(g > 120 && g > r + 40 && g > b + 40, `PLAY's centre is not its green: ${shot.at[0]}`);
      await context.close();
    });

    test("a tap on PLAY starts the tutorial, a touch drag steers the fighter, a hidden page pauses", async () => {
      const context = await phoneContext(browser, orientation);
      const page = await openGame(context, server.url);
      // The player's fighter goes by the stored nickname (the menu's field may not show it yet in the first frame).
      const nickname = (await hook(page, { cmd: "store_get", key: "Nickname", type: "text" })).value;
      await tapObject(page, "b_Play");
      await waitForScene(page, "tutorial");
      const fighter = () => hook(page, { cmd: "object", name: nickname });
      const start = (await waitFor(fighter, (f) => f.exists)).position;
      const position = async () => (await fighter()).position;
      const { width, height } = page.viewportSize();
      await touchDrag(page, { x: width * 0.5, y: height * 0.6 }, { x: width * 0.5 + 60, y: height * 0.6 }, 800);
      const moved = await waitFor(position, (p) => Math.hypot(p[0] - start[0], p[2] - start[2]) > 0.5);
      assert.notDeepEqual(moved, start);

      await page.evaluate(() => {
        Object.defineProperty(document, "hidden", { configurable: true, get: () => true });
        Object.defineProperty(document, "visibilityState", { configurable: true, get: () => "hidden" });
        document.dispatchEvent(new Event("visibilitychange"));
      });
      const scene = await waitFor(() => hook(page, { cmd: "scene" }), (s) => s.time_scale === 0);
      assert.equal(scene.scene, "tutorial");
      await context.close();
    });
  });
}

test("a still menu is drawn only when what it shows changes, and the page keeps showing it in between",
     async () => {
  const context = await phoneContext(browser, "portrait");
  await context.addInitScript(() => {
    // Counts the page's animation callbacks, and those in which the game drew into the canvas.
    const counts = { callbacks: 0, drawing: 0 };
    window.dashDraws = counts;
    let drew = false;
    for (const name of ["clear", "drawArrays", "drawElements", "drawArraysInstanced", "drawElementsInstanced"]) {
      const call = WebGL2RenderingContext.prototype[name];
      WebGL2RenderingContext.prototype[name] = function (...args) {
        drew = true;
        return call.apply(this, args);
      };
    }
    const request = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) => request((time) => {
      drew = false;
      callback(time);
      counts.callbacks += 1;
      if (drew) counts.drawing += 1;
    });
  });
  const page = await openGame(context, server.url);
  const counts = () => page.evaluate(() => ({ ...window.dashDraws }));
  await page.waitForTimeout(1000); // the scene's fade in is over
  const before = await counts();
  await page.waitForTimeout(2000);
  const still = await counts();
  const callbacks = still.callbacks - before.callbacks, drawing = still.drawing - before.drawing;
  assert.ok(callbacks >= 20, `only ${callbacks} animation callbacks in 2 s`);
  // What is left is the preview fighter's breath, a few times a second.
  assert.ok(drawing <= callbacks / 2, `${drawing} of ${callbacks} callbacks drew the still menu`);

  const play = await hook(page, { cmd: "where", object: "b_Play" });
  const shot = await screenshotColours(page, [play]);
  assert.ok(shot.distinct > 8, `between drawn frames the page shows nearly one colour (${shot.distinct} colours)`);
  const [r, g, b] = shot.at[0];
  assert.ok(g > 120 && g > r + 40 && g > b + 40, `PLAY's centre is not its green between drawn frames: ${shot.at[0]}`);
  await context.close();
});

test("gold earned is still there after a reload", async () => {
  const context = await phoneContext(browser, "portrait");
  let page = await openGame(context, server.url);
  const before = await gold(page);
  // The free gold's rewarded video plays on the page's simulated native side, then pays.
  await tapObject(page, "b_freeGold");
  const earned = await waitFor(() => gold(page), (g) => g > before, 20_000);
  await page.reload();
  await page.waitForFunction(() => window.dashState === "running", null, { timeout: 60_000 });
  await waitForScene(page, "MainMenu");
  assert.equal(await gold(page), earned);
  await context.close();
});

test("a tap on the nickname opens the phone's keyboard; what is typed there renames the player, Enter ends it",
     async () => {
  const context = await phoneContext(browser, "portrait");
  const page = await openGame(context, server.url);
  assert.equal(await typingFocused(page), false);
  await tapObject(page, "InputField");
  await waitFor(() => typingFocused(page), (focused) => focused);
  // Typed over the old name at once; a word of an input method arrives whole; Backspace takes one character.
  await page.keyboard.type("Zoë");
  await page.keyboard.insertText("李x");
  await page.keyboard.press("Backspace");
  await page.keyboard.press("Enter");
  await waitFor(() => typingFocused(page), (focused) => !focused);
  const field = await hook(page, { cmd: "object", name: "InputField" });
  assert.equal(field.text, "Zoë李");
  assert.equal((await hook(page, { cmd: "store_get", key: "Nickname", type: "text" })).value, "Zoë李");
  await context.close();
});

test("a typed character the packed fonts lack is drawn from the fallback font, fetched only then", async () => {
  const context = await phoneContext(browser, "portrait");
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  let fetched = 0;
  await context.route("**/fonts/fallback.otf", async (route) => {
    fetched += 1;
    await held;
    await route.continue();
  });
  const page = await openGame(context, server.url);
  await page.waitForTimeout(500);
  assert.equal(fetched, 0, "the fallback was fetched before any text needed it");
  await tapObject(page, "InputField");
  await waitFor(() => typingFocused(page), (focused) => focused);
  await page.keyboard.insertText("한글");
  await page.keyboard.press("Enter");
  await waitFor(async () => fetched, (n) => n === 1);
  // While the fallback is held back the name shows as boxes, drawn the same frame after frame; once it has
  // arrived the letters replace them.
  const at = await hook(page, { cmd: "where", object: "InputField" });
  const clip = { x: at.x - 70, y: at.y - 20, width: 140, height: 40 };
  const boxes = await page.screenshot({ clip });
  await page.waitForTimeout(300);
  assert.ok(boxes.equals(await page.screenshot({ clip })), "the field's drawing changes while nothing happens");
  release();
  await waitFor(async () => boxes.equals(await page.screenshot({ clip })), (same) => !same, 20_000);
  assert.equal(fetched, 1);
  await context.close();
});

test("the connectivity probe asks the page's own origin: online when it answers, offline when it does not",
     async () => {
  const internet = (page) => hook(page, { cmd: "get", object: "NativeReceiver", component: "CheckInternet",
                                          field: "InternetStatus" });
  for (const answered of [true, false]) {
    const context = await phoneContext(browser, "portrait");
    let asked = 0;
    await context.route("**/probe?*", (route) => {
      asked += 1;
      return answered ? route.continue() : route.abort();
    });
    const page = await openGame(context, server.url);
    await waitFor(async () => asked, (n) => n > 0);
    await page.waitForTimeout(500); // the answer is handed over at the start of a later frame
    assert.equal((await internet(page)).value, answered);
    await context.close();
  }
});

test("a second tab is told the game is open elsewhere", async () => {
  const context = await phoneContext(browser, "portrait");
  await openGame(context, server.url);
  const second = await context.newPage();
  await second.goto(server.url);
  await second.waitForFunction(() => window.dashState === "stopped", null, { timeout: 30_000 });
  assert.match(await second.textContent("#message"), /already open in another tab/);
  await context.close();
});

test("without WebGL 2 the page says so", async () => {
  const context = await phoneContext(browser, "portrait");
  await context.addInitScript(() => {
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return kind === "webgl2" ? null : getContext.call(this, kind, ...rest);
    };
  });
  const page = await context.newPage();
  await page.goto(server.url);
  await page.waitForFunction(() => window.dashState === "stopped");
  assert.match(await page.textContent("#message"), /needs WebGL 2/);
  await context.close();
});
