// Frame time of the browser build, from requestAnimationFrame (WebGL work runs in
// the GPU process, so the game's own timer does not see it): the main menu and
// level 1 (street, then in flight) at each quality level, at 1280x720 and at a
// 2400x1080 phone (DPR 3), in Debian's chromium on SwiftShader.
//   node bench/web/frame_time.mjs [seconds per case, default 4]
import { execSync } from "node:child_process";
import { launch, openGame, request, serve } from "../../tests/web/harness.mjs";

const seconds = Number(process.argv[2] || 4);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
async function until(limit, check) {
  const end = Date.now() + limit * 1000;
  for (;;) {
    const v = await check();
    if (v) return v;
    if (Date.now() > end) throw new Error("timed out");
    await sleep(250);
  }
}
const shownAt = async (page, p) => {
  const r = await request(page, { cmd: "object", path: p });
  return r.ok && r.activeInHierarchy && r.screenRect ? r : null;
};
async function tap(page, p) {
  const [x0, y0, x1, y1] = (await until(60, () => shownAt(page, p))).screenRect;
  await page.touchscreen.tap((x0 + x1) / 2, (y0 + y1) / 2);
}
const scene = async (page) => (await request(page, { cmd: "hello" })).scene;

// Milliseconds between animation frames over `seconds`: median and 95th percentile.
async function frameTimes(page) {
  const gaps = await page.evaluate((ms) => new Promise((resolve) => {
    const t = [];
    const step = (now) => { t.push(now); if (now - t[0] < ms) requestAnimationFrame(step); else resolve(t.slice(1).map((x, i) => x - t[i])); };
    requestAnimationFrame(step);
  }), seconds * 1000);
  gaps.sort((a, b) => a - b);
  const at = (q) => gaps[Math.min(gaps.length - 1, Math.floor(q * gaps.length))];
  return { frames: gaps.length, medianMs: +at(0.5).toFixed(1), p95Ms: +at(0.95).toFixed(1), fps: +(1000 / at(0.5)).toFixed(1) };
}

const views = [
  { name: "1280x720", width: 1280, height: 720, scale: 1, mobile: false },
  { name: "2400x1080 DPR3", width: 800, height: 360, scale: 3, mobile: true },
];
const server = await serve();
const browser = await launch();
const rows = [];
try {
  for (const view of views) {
    const context = await browser.createBrowserContext();  // a fresh data folder each time
    const t0 = Date.now();
    const { page } = await openGame(context, server.url, { ...view, mobile: true });
    const firstFrame = Date.now() - t0;
    await tap(page, "TestAds/Consent/Shade/Form/Consent");
    await until(90, async () => (await scene(page)) === "MainMenu");
    await until(30, async () => (await request(page, { cmd: "ads" })).showing);
    await tap(page, "TestAds/FullScreen/Ad/Close");
    for (const level of ["low", "medium", "high", "automatic"]) {
      await request(page, { cmd: "quality", level });
      rows.push({ view: view.name, scene: "menu", level, ...(await frameTimes(page)) });
      console.log(JSON.stringify(rows.at(-1)));
    }
    await tap(page, "Canvas/Play");
    await until(90, async () => (await scene(page)) === "LevelSelection");
    await tap(page, "Canvas/Levels/Level1");
    await until(120, async () => (await scene(page)) === "GamePlay");
    await until(90, async () => {
      if ((await request(page, { cmd: "ads" })).showing) await tap(page, "TestAds/FullScreen/Ad/Close");
      else if (await shownAt(page, "Panels/Tutorial/Card/GotIt")) await tap(page, "Panels/Tutorial/Card/GotIt");
      else if (await shownAt(page, "DialogCanvas/Dialog/Close")) await tap(page, "DialogCanvas/Dialog/Close");
      else return shownAt(page, "Canvas/PlayerControls/Stick");
      await sleep(300);
      return null;
    });
    for (const level of ["low", "medium", "high", "automatic"]) {
      await request(page, { cmd: "quality", level });
      rows.push({ view: view.name, scene: "street", level, ...(await frameTimes(page)) });
      console.log(JSON.stringify(rows.at(-1)));
    }
    // Every process of the browser (page, GPU with SwiftShader, network), resident.
    const rssKb = execSync(`ps -o rss= --ppid ${browser.process().pid}`).toString().split(/\s+/).filter(Boolean).map(Number);
    const heap = (await page.metrics()).JSHeapUsedSize / 1048576;
    console.log(`${view.name}: page to first frame ${firstFrame} ms; browser processes ${Math.round(rssKb.reduce((a, b) => a + b, 0) / 1024)} MB resident, JS heap ${heap.toFixed(0)} MB`);
    await context.close();
  }
} finally {
  await browser.close();
  server.stop();
}
console.table(rows);
