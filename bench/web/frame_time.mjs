// Frame time of the browser build, from requestAnimationFrame (WebGL work runs in
// the GPU process, so the game's own timer does not see it), beside the desktop
// build's windowed city benchmark in the same run: level 1's street, flight 100 m
// above it and the busiest level (8), at each quality level, at 1280x720 and at a
// 2400x1080 phone (DPR 3), in Debian's chromium on SwiftShader. The fixed levels
// draw at full resolution; "automatic" is the level the game measures for itself,
// with the dynamic resolution on. Prints one Markdown table, then the download
// sizes, the time to the first frame and the browser's peak memory.
//   node bench/web/frame_time.mjs [--seconds=N] [--desktop=BENCH | --no-desktop]
// BENCH defaults to build/release/bench/bench_render_city (run under xvfb-run).
import { exec, execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import {
  dismissUntilPlaying, launch, openGame, request, root, serve, site, sleep, tapFromMenuIntoLevel,
  tapToMainMenu, until,
} from "../../tests/web/harness.mjs";

const option = (name, fallback) => {
  const arg = process.argv.slice(2).find((a) => a.startsWith(`--${name}=`));
  return arg ? arg.slice(name.length + 3) : fallback;
};
const seconds = Number(option("seconds", 4));
const desktopBench = process.argv.includes("--no-desktop")
  ? null : option("desktop", path.join(root, "build/release/bench/bench_render_city"));
const busiestLevel = 8;
const levels = ["low", "medium", "high", "automatic"];
const views = [
  { name: "1280x720", width: 1280, height: 720, scale: 1, desktopWindow: "1280x720" },
  // The phone's screen; the desktop build draws every one of its pixels.
  { name: "2400x1080 DPR 3", width: 800, height: 360, scale: 3, desktopWindow: "2400x1080" },
];
const scenes = ["street", "flight 100 m", `level ${busiestLevel}`];

// Milliseconds between animation frames over `seconds`: median and 95th percentile.
async function frameTimes(page) {
  const gaps = await page.evaluate((ms) => new Promise((resolve) => {
    const t = [];
    const step = (now) => {
      t.push(now);
      if (now - t[0] < ms) requestAnimationFrame(step);
      else resolve(t.slice(1).map((x, i) => x - t[i]));
    };
    requestAnimationFrame(step);
  }), seconds * 1000);
  gaps.sort((a, b) => a - b);
  const at = (q) => gaps[Math.min(gaps.length - 1, Math.floor(q * gaps.length))];
  return { frames: gaps.length, medianMs: at(0.5), p95Ms: at(0.95), fps: 1000 / at(0.5) };
}

// The browser and every process under it (the page's, the GPU process with
// SwiftShader, the network's), at its peak over the run, sampled twice a second:
// proportional set sizes, so the pages the processes share count once.
let peakMb = 0;
function sampleMemory(browserPid) {
  const pssKb = (pid) => {
    try {
      return Number(/^Pss:\s+(\d+)/m.exec(fs.readFileSync(`/proc/${pid}/smaps_rollup`, "utf8"))[1]);
    } catch {
      return 0;  // gone meanwhile
    }
  };
  const timer = setInterval(() => {
    exec("ps -e -o pid=,ppid=", (err, out) => {
      if (err) return;
      const procs = out.trim().split("\n").map((l) => l.trim().split(/\s+/).map(Number));
      const tree = new Set([browserPid]);
      for (let grew = true; grew;) {
        grew = false;
        for (const [pid, ppid] of procs) if (tree.has(ppid) && !tree.has(pid)) { tree.add(pid); grew = true; }
      }
      peakMb = Math.max(peakMb, [...tree].reduce((sum, pid) => sum + pssKb(pid), 0) / 1024);
    });
  }, 500);
  return () => clearInterval(timer);
}

// Switches the level and waits until it draws steadily: the fixed levels at full
// resolution once their programs are made; the automatic one once the game has
// measured it (its log says so) and the dynamic resolution has followed.
async function switchTo(page, level) {
  if (level !== "automatic") {
    await request(page, { cmd: "quality", level, renderScale: 1 });
    await sleep(1500);
    return request(page, { cmd: "quality" });
  }
  const since = (await request(page, { cmd: "log" })).next;
  await request(page, { cmd: "quality", level, renderScale: 0 });
  await until("the automatic level's measurement", 120, async () =>
    (await request(page, { cmd: "log", since })).lines.some((l) => l.includes("renderer: automatic quality")));
  await sleep(2500);
  return request(page, { cmd: "quality" });
}

// Consent and the app-open ad by taps, then into level `level` from the level
// selection (a returning player's stored progress opens it), played up to the stick.
async function playLevel(page, level) {
  await tapToMainMenu(page);
  await request(page, { cmd: "setsetting", key: "unlockedLevels", value: level });
  await tapFromMenuIntoLevel(page, level);
  await dismissUntilPlaying(page);
}

// The game's camera held 100 m above where it is, looking ahead and down as the
// desktop benchmark's flight camera does.
async function flyAbove(page, height) {
  await request(page, { cmd: "setenabled", path: "MainCamera", component: "OrbitCam", enabled: false });
  const cam = await request(page, { cmd: "object", path: "MainCamera" });
  const [, yaw] = cam.euler;
  const ahead = Math.cos((cam.euler[0] * Math.PI) / 180);  // the view's length along the ground
  const pitch = (Math.atan2(0.45, ahead) * 180) / Math.PI;
  await request(page, { cmd: "setpose", path: "MainCamera", position: [cam.position[0], height, cam.position[2]], euler: [pitch, yaw, 0] });
}

async function measureWeb(browser, server, view, rows, starts) {
  const open = async () => {
    const context = await browser.createBrowserContext();  // a fresh data folder each time
    const t0 = Date.now();
    const { page } = await openGame(context, server.url, { ...view, mobile: true });
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));
    starts.push(Date.now() - t0);
    return { context, page };
  };
  const measureLevels = async (page, sceneName) => {
    for (const level of levels) {
      const used = await switchTo(page, level);
      const t = await frameTimes(page);
      rows.push({ view: view.name, scene: sceneName, level, used: `${used.level}, ${used.renderScale.toFixed(2)}`, ...t });
      console.error(JSON.stringify(rows.at(-1)));
    }
  };
  {
    const { context, page } = await open();
    await playLevel(page, 1);
    await measureLevels(page, scenes[0]);
    await flyAbove(page, 100);
    await measureLevels(page, scenes[1]);
    await context.close();
  }
  {
    const { context, page } = await open();
    await playLevel(page, busiestLevel);
    await measureLevels(page, scenes[2]);
    await context.close();
  }
}

// The desktop build's fps in the same views: bench_render_city's BM_City cases
// (street, flight 100 m, busiest level) at one level, in a window of `size`.
function measureDesktop(size, level) {
  const out = path.join(os.tmpdir(), `skyguard-frame-time-${process.pid}.json`);
  const extra = level === "automatic" ? ["--render-scale=0"] : [`--quality=${level}`];
  try {
    execFileSync("xvfb-run", ["-a", "-s", `-screen 0 ${size}x24`, desktopBench,
      `--busiest-level=${busiestLevel}`, `--window=${size}`, "--benchmark_filter=BM_City/",
      `--benchmark_out=${out}`, "--benchmark_out_format=json", ...extra], { stdio: "ignore" });
    const fps = {};
    for (const b of JSON.parse(fs.readFileSync(out, "utf8")).benchmarks)
      fps[scenes[Number(/BM_City\/(\d)/.exec(b.name)[1])]] = b.fps;
    return fps;
  } finally {
    fs.rmSync(out, { force: true });
  }
}

const rows = [];
const starts = [];
const server = await serve();
const browser = await launch();
const stopSampling = sampleMemory(browser.process().pid);
try {
  for (const view of views) await measureWeb(browser, server, view, rows, starts);
} finally {
  stopSampling();
  await browser.close();
  server.stop();
}
if (desktopBench) {
  for (const view of views) {
    for (const level of levels) {
      const fps = measureDesktop(view.desktopWindow, level);
      for (const r of rows) if (r.view === view.name && r.level === level) r.desktopFps = fps[r.scene];
    }
  }
}

const f1 = (x) => (x === undefined ? "-" : x.toFixed(1));
console.log("| view | scene | level | web fps | web median ms | web p95 ms | web level, scale | desktop fps |");
console.log("| --- | --- | --- | --- | --- | --- | --- | --- |");
for (const r of rows)
  console.log(`| ${r.view} | ${r.scene} | ${r.level} | ${f1(r.fps)} | ${f1(r.medianMs)} | ${f1(r.p95Ms)} | ${r.used} | ${f1(r.desktopFps)} |`);
console.log();
const mb = (n) => (n / 1048576).toFixed(2);
let gzipped = 0;
for (const file of ["skyguard.wasm", "skyguard.data", "skyguard.js"]) {
  const bytes = fs.readFileSync(path.join(site, file));
  const packed = zlib.gzipSync(bytes, { level: 9 }).length;
  gzipped += packed;
  console.log(`${file}: ${mb(bytes.length)} MB (${mb(packed)} MB gzipped)`);
}
console.log(`download: ${mb(gzipped)} MB gzipped in all`);
console.log(`page to first frame: ${Math.min(...starts)} to ${Math.max(...starts)} ms`);
console.log(`browser processes at their peak: ${Math.round(peakMb)} MB (proportional set size)`);
