// What the page's tests share: the page served on a free local port, Debian's Chromium (never a browser of
// playwright's own), a phone's viewport with touch in either orientation, the page's hook, and touches.
import { spawn } from "node:child_process";
import { once } from "node:events";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

const here = fileURLToPath(new URL(".", import.meta.url));

export const phones = {
  portrait: { width: 412, height: 915 },
  landscape: { width: 915, height: 412 },
};

/** The serve script on a free port of the loopback address; `url` is the page, `stop()` ends it. */
export async function startServer() {
  const root = process.env.DASH_WEB_ROOT ?? `${here}../../build/web/web`;
  const child = spawn(process.execPath, [`${here}../serve.mjs`, "--port", "0", "--root", root],
                      { stdio: ["ignore", "pipe", "inherit"] });
  let text = "";
  for await (const chunk of child.stdout) {
    text += chunk;
    const m = /serving (http:\/\/\S+)/.exec(text);
    if (m) return { url: m[1], stop: () => child.kill() };
  }
  throw new Error(`the serve script ended without serving: ${text}`);
}

/** Debian's Chromium, headless on its software WebGL 2; `extra` adds command-line switches. */
export function launch(extra = []) {
  return chromium.launch({
    executablePath: process.env.DASH_CHROMIUM ?? "/usr/bin/chromium",
    args: ["--no-sandbox", "--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", ...extra],
  });
}

export function phoneContext(browser, orientation) {
  return browser.newContext({ viewport: phones[orientation], deviceScaleFactor: 2, isMobile: true, hasTouch: true });
}

/** One driver read request through the page's hook. */
export function hook(page, request) {
  return page.evaluate((r) => window.dashHook(r), request);
}

/** Opens the page and waits until the game runs the scene `scene`. */
export async function openGame(context, url, scene = "MainMenu") {
  const page = await context.newPage();
  page.on("pageerror", (error) => console.error(`page error: ${error.message}`));
  await page.goto(url);
  await page.waitForFunction(() => window.dashState !== "loading", null, { timeout: 60_000 });
  const state = await page.evaluate(() => window.dashState);
  if (state !== "running") throw new Error(`the page stopped: ${await page.textContent("#message")}`);
  await waitForScene(page, scene);
  return page;
}

export async function waitForScene(page, scene, timeout = 30_000) {
  await page.waitForFunction((name) => window.dashHook({ cmd: "scene" }).scene === name, scene, { timeout });
}

/** Waits until `check(value)` holds for what `read()` gives, polling; the last value read. */
export async function waitFor(read, check, timeout = 15_000) {
  const end = Date.now() + timeout;
  let value;
  while (Date.now() < end) {
    value = await read();
    if (check(value)) return value;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  throw new Error(`gave up waiting; last seen: ${JSON.stringify(value)}`);
}

/** A tap of one finger on the interface object `name`. */
export async function tapObject(page, name) {
  const at = await hook(page, { cmd: "where", object: name });
  if (!at.ok) throw new Error(at.error);
  await page.touchscreen.tap(at.x, at.y);
}

/** One finger put down at `from`, moved to `to` in steps, held there `holdMs`, and lifted. */
export async function touchDrag(page, from, to, holdMs = 500) {
  const cdp = await page.context().newCDPSession(page);
  const touch = (type, p) => cdp.send("Input.dispatchTouchEvent", {
    type, touchPoints: type === "touchEnd" ? [] : [{ x: p.x, y: p.y, id: 1 }] });
  await touch("touchStart", from);
  for (let i = 1; i <= 10; i++) {
    await touch("touchMove", { x: from.x + (to.x - from.x) * i / 10, y: from.y + (to.y - from.y) * i / 10 });
    await page.waitForTimeout(16);
  }
  await page.waitForTimeout(holdMs);
  await touch("touchEnd", to);
  await cdp.detach();
}

/** The colour at page pixel (x, y) of a screenshot, read back through the page's own image decoder. */
export async function screenshotColours(page, points) {
  const png = (await page.screenshot()).toString("base64");
  return page.evaluate(async ({ png, points }) => {
    const image = new Image();
    image.src = `data:image/png;base64,${png}`;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const g = canvas.getContext("2d");
    g.drawImage(image, 0, 0);
    const scale = image.width / window.innerWidth;
    const all = g.getImageData(0, 0, image.width, image.height).data;
    const distinct = new Set();
    for (let i = 0; i < all.length; i += 4 * 97) distinct.add((all[i] << 16) | (all[i + 1] << 8) | all[i + 2]);
    const at = points.map(({ x, y }) => Array.from(g.getImageData(Math.round(x * scale), Math.round(y * scale), 1, 1).data.slice(0, 3)));
    return { distinct: distinct.size, at };
  }, { png, points });
}
