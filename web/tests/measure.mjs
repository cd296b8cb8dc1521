// Takes the browser build's figures (scripts/web-measure.sh runs it; docs/performance.md, "The browser"):
//  - the files a phone downloads to open the page, raw and gzipped;
//  - the time from opening the page to "MainMenu" (loopback, no throttling);
//  - the processor time the browser takes with the page still on the menu;
//  - the cost of an arena frame in play: the page's animation callback timed inside the page (alone, and
//    followed by a read of one pixel, which waits for the software renderer to draw the frame), beside
//    the desktop client's frame (a release build under Xvfb at the canvas's size, its window script
//    playing frames back to back, not held to a refresh).
// Usage: node web/tests/measure.mjs [--skip-desktop] [--repeat N (3)]; DASH_DESKTOP names the desktop binary
// (build/release/dash-arena by default).
import { spawn } from "node:child_process";
import { mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { createInterface } from "node:readline";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";
import { playUntil } from "./autopilot.mjs";
import { launch, openGame, phoneContext, startServer, tapObject, waitForScene } from "./support.mjs";

const here = fileURLToPath(new URL(".", import.meta.url));
const root = process.env.DASH_WEB_ROOT ?? `${here}../../build/web/web`;
const desktop = process.env.DASH_DESKTOP ?? `${here}../../build/release/dash-arena`;
const kMeasuredMs = 15_000;
const kDesktopFrames = 300;
const kDesktopBlocks = 3;
const kIdleMs = 10_000;

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted.length ? sorted[Math.floor(sorted.length / 2)] : NaN;
};
const mean = (values) => values.reduce((a, b) => a + b, 0) / values.length;
const size = (bytes) => (bytes < 1e5 ? `${(bytes / 1e3).toFixed(1)} kB` : `${(bytes / 1e6).toFixed(2)} MB`);
const ms = (value) => value.toFixed(1);

/** User and system processor seconds of every process under this one (the browser's, the server's). */
function treeCpuSeconds() {
  const parent = new Map(), cpu = new Map();
  for (const entry of readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const text = readFileSync(`/proc/${entry}/stat`, "utf8");
      const fields = text.slice(text.lastIndexOf(")") + 2).split(" ");
      parent.set(Number(entry), Number(fields[1]));
      cpu.set(Number(entry), (Number(fields[11]) + Number(fields[12])) / 100);
    } catch { /* gone meanwhile */ }
  }
  let total = 0;
  for (const [pid, seconds] of cpu) {
    for (let p = parent.get(pid); p; p = parent.get(p)) {
      if (p === process.pid) { total += seconds; break; }
    }
  }
  return total;
}

// Every animation callback of the page timed: alone, and with one pixel of the picture read back after it,
// which waits until the browser's software renderer has drawn the frame (a finish does not wait for it).
function timeFrames() {
  const frames = { on: false, callback: [], drawn: [], starts: [] };
  const pixel = new Uint8Array(4);
  window.dashFrames = frames;
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => request((time) => {
    if (!frames.on) return callback(time);
    const start = performance.now();
    callback(time);
    const called = performance.now();
    const gl = document.getElementById("canvas").getContext("webgl2");
    gl?.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
    frames.callback.push(called - start);
    frames.drawn.push(performance.now() - start);
    frames.starts.push(start);
  });
}

async function downloads(browser, server) {
  const context = await phoneContext(browser, "portrait");
  const fetched = new Set();
  context.on("response", (response) => fetched.add(new URL(response.url()).pathname));
  const page = await openGame(context, server.url);
  await context.close();
  const rows = [...fetched].map((path) => {
    const file = join(root, path === "/" ? "dash-arena.html" : path);
    try {
      const bytes = readFileSync(file);
      return { path, raw: bytes.length, gzip: gzipSync(bytes).length };
    } catch {
      return { path, raw: 0, gzip: 0 }; // answered by the server itself (the probe)
    }
  }).filter((row) => row.raw > 0);
  const fallback = readFileSync(join(root, "fonts", "fallback.otf"));
  return { rows, fallback: { raw: fallback.length, gzip: gzipSync(fallback).length } };
}

async function timeToMenu(browser, server) {
  const times = [];
  for (let i = 0; i < 3; i++) {
    const context = await phoneContext(browser, "portrait");
    const began = Date.now();
    await openGame(context, server.url);
    times.push(Date.now() - began);
    await context.close();
  }
  return times;
}

async function idleMenu(browser, server) {
  const context = await phoneContext(browser, "portrait");
  await context.addInitScript(timeFrames);
  const page = await openGame(context, server.url);
  await page.waitForTimeout(3000);
  const before = treeCpuSeconds();
  await page.evaluate(() => { window.dashFrames.on = true; });
  await page.waitForTimeout(kIdleMs);
  const frames = await page.evaluate(() => { window.dashFrames.on = false; return window.dashFrames; });
  const cores = (treeCpuSeconds() - before) / (kIdleMs / 1000);
  await context.close();
  return { cores, callbacks: frames.callback.length / (kIdleMs / 1000), callback: median(frames.callback) };
}

async function arenaFrames(browser, server) {
  const context = await phoneContext(browser, "portrait");
  await context.addInitScript(timeFrames);
  const page = await openGame(context, server.url);
  await tapObject(page, "b_Play");
  await waitForScene(page, "tutorial");
  await playUntil(page, (s) => s.scene.scene === "MainMenu", 180_000);
  await tapObject(page, "b_Play");
  await waitForScene(page, "1");
  await playUntil(page, (s) => s.me?.playing === true, 60_000);
  const cpuBefore = treeCpuSeconds();
  await page.evaluate(() => { window.dashFrames.on = true; });
  const until = Date.now() + kMeasuredMs;
  const end = await playUntil(page, (s) => Date.now() > until || s.finished, kMeasuredMs + 30_000);
  const frames = await page.evaluate(() => { window.dashFrames.on = false; return window.dashFrames; });
  const cpu = treeCpuSeconds() - cpuBefore;
  const canvas = await page.evaluate(() => [document.getElementById("canvas").width, document.getElementById("canvas").height]);
  await context.close();
  const gaps = frames.starts.slice(1).map((t, i) => t - frames.starts[i]);
  return { canvas, frames: frames.callback.length, callback: median(frames.callback), drawn: median(frames.drawn),
           interval: median(gaps), cpu: 1000 * cpu / frames.callback.length, finishedEarly: end.finished };
}

/** The desktop client's arena frame: its window script brings it into arena "1" and plays frames back to
 *  back; each block of frames is timed by when its answer arrives. */
async function desktopFrames([width, height]) {
  const dir = mkdtempSync(join(tmpdir(), "dash-web-measure-"));
  const lines = [
    { cmd: "run", seconds: 15, until_scene: "MainMenu" },
    { cmd: "store_set", key: "StartGameCount", int: 1 },
    { cmd: "tap", object: "b_Play" },
    { cmd: "run", seconds: 15, until_scene: "1" },
    { cmd: "run", seconds: 20 },
    { cmd: "get", object: "GameManager", component: "GameManager", field: "gameStarted" },
    ...Array.from({ length: kDesktopBlocks }, () => ({ cmd: "frames", n: kDesktopFrames })),
    { cmd: "get", object: "GameManager", component: "GameManager", field: "countPlayers" },
    { cmd: "quit" },
  ];
  writeFileSync(join(dir, "script.jsonl"), lines.map((l) => JSON.stringify(l)).join("\n") + "\n");
  const child = spawn("xvfb-run", ["-a", "-s", `-screen 0 ${width}x${height}x24`, desktop, "--data-dir", join(dir, "data"),
                                   "play", "--width", String(width), "--height", String(height),
                                   "--script", join(dir, "script.jsonl")],
                      { stdio: ["ignore", "pipe", "ignore"], env: { ...process.env, SDL_AUDIODRIVER: "dummy" } });
  const answers = [];
  for await (const line of createInterface({ input: child.stdout }))
    answers.push({ at: performance.now(), cpu: treeCpuSeconds(), answer: JSON.parse(line) });
  rmSync(dir, { recursive: true, force: true });
  if (answers.length < lines.length) throw new Error(`the desktop client answered ${answers.length} of ${lines.length} lines`);
  const blocks = [], cpu = [];
  for (let k = 6; k < 6 + kDesktopBlocks; k++) {
    blocks.push((answers[k].at - answers[k - 1].at) / kDesktopFrames);
    cpu.push(1000 * (answers[k].cpu - answers[k - 1].cpu) / kDesktopFrames);
  }
  return { started: answers[5].answer.value, frame: median(blocks), cpu: median(cpu),
           standing: answers[6 + kDesktopBlocks].answer.value };
}

const skipDesktop = process.argv.includes("--skip-desktop");
const repeatsAt = process.argv.indexOf("--repeat");
const repeats = repeatsAt > 0 ? Number(process.argv[repeatsAt + 1]) : 3;
const server = await startServer();
// The browser as a phone's user has it, held to the display's refresh: an arena frame costs more than a
// refresh here, so the cap does not bind in play (switches that lift it make the page queue frames faster
// than the software renderer draws them, and every frame comes late).
const browser = await launch();
try {
  const { rows, fallback } = await downloads(browser, server);
  console.log("files downloaded to open the page (raw / gzip):");
  for (const row of rows) console.log(`  ${row.path.padEnd(22)} ${size(row.raw).padStart(9)} / ${size(row.gzip)}`);
  const sum = (key) => rows.reduce((a, r) => a + r[key], 0);
  console.log(`  ${"all".padEnd(22)} ${size(sum("raw")).padStart(9)} / ${size(sum("gzip"))}`);
  console.log(`  (fetched only when a typed name needs it: fonts/fallback.otf ${size(fallback.raw)} / ${size(fallback.gzip)})`);

  const menu = await timeToMenu(browser, server);
  console.log(`page open to "MainMenu": ${menu.map((t) => `${t} ms`).join(", ")} (median ${median(menu)} ms)`);

  const idle = await idleMenu(browser, server);
  console.log(`still menu: ${idle.cores.toFixed(2)} of a core for the browser's processes, ` +
              `${idle.callbacks.toFixed(1)} animation callbacks a second, median ${ms(idle.callback)} ms each`);

  // The browser's and the desktop's arena frames in turns, so that a change of load on the machine
  // falls on both.
  const ratios = [];
  for (let round = 1; round <= repeats; round++) {
    const arena = await arenaFrames(browser, server);
    console.log(`round ${round}: the page in arena "1" in play, ${arena.frames} frames at ${arena.canvas.join("x")} ` +
                `canvas pixels${arena.finishedEarly ? " (the match ended before the time was up)" : ""}: callback ` +
                `${ms(arena.callback)} ms, callback and drawn ${ms(arena.drawn)} ms, between callbacks ` +
                `${ms(arena.interval)} ms, processor time ${ms(arena.cpu)} ms a frame (medians)`);
    if (skipDesktop) continue;
    statSync(desktop);
    const native = await desktopFrames(arena.canvas);
    console.log(`round ${round}: the desktop (release, Xvfb, same size): ${ms(native.frame)} ms a frame, processor time ` +
                `${ms(native.cpu)} ms (medians of ${kDesktopBlocks} blocks of ${kDesktopFrames}; play started: ` +
                `${native.started}, fighters standing at the end: ${native.standing})`);
    ratios.push({ drawn: arena.drawn / native.frame, cpu: arena.cpu / native.cpu });
    console.log(`round ${round}: browser / desktop: ${ratios.at(-1).drawn.toFixed(2)} (frame), ${ratios.at(-1).cpu.toFixed(2)} (processor time)`);
  }
  if (ratios.length)
    console.log(`browser / desktop, median of ${ratios.length} rounds: ${median(ratios.map((r) => r.drawn)).toFixed(2)} (frame), ` +
                `${median(ratios.map((r) => r.cpu)).toFixed(2)} (processor time)`);
} finally {
  await browser.close();
  server.stop();
}
