// Serves the browser build and opens it in Debian's chromium through
// puppeteer-core: the pieces every browser test shares.
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import path from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, "..", "..");
export const site = process.env.SKYGUARD_WEB_SITE || path.join(root, "build", "web", "site");

// The site on a free port of 127.0.0.1; resolves to { url, stop }. The server's
// output is read to its end, so it never writes into a closed pipe.
export function serve() {
  const server = spawn("python3", [path.join(root, "scripts", "web", "serve.py"), "--dir", site, "--port", "0"],
    { stdio: ["ignore", "pipe", "inherit"] });
  return new Promise((resolve, reject) => {
    let out = "", served = false;
    server.stdout.setEncoding("utf8");
    server.stdout.on("data", (chunk) => {
      out += chunk;
      const m = /served on (http:\/\/\S+)/.exec(out);
      if (m && !served) {
        served = true;
        resolve({ url: m[1], stop: () => server.kill() });
      }
    });
    server.on("exit", (code) => reject(new Error(`serve.py ended (${code}) before it served: ${out}`)));
  });
}

export async function launch() {
  const args = [
    "--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
    "--disable-background-networking", "--disable-component-update", "--disable-default-apps",
    "--disable-extensions", "--disable-sync", "--no-first-run", "--mute-audio",
    "--autoplay-policy=no-user-gesture-required", "--disable-renderer-backgrounding",
    "--disable-background-timer-throttling", "--disable-backgrounding-occluded-windows",
  ];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");  // root has no user namespace sandbox
  return puppeteer.launch({
    executablePath: process.env.SKYGUARD_CHROMIUM || "/usr/bin/chromium",
    args, headless: true, protocolTimeout: 120000,
  });
}

// A page of the game in `browser` (or in a browser context, with a data folder of
// its own), loaded to its first frame. `problems` collects console errors and
// uncaught exceptions.
export async function openGame(browser, url, { width = 1280, height = 720, scale = 1, mobile = false } = {}) {
  const page = await browser.newPage();
  await page.setViewport({ width, height, deviceScaleFactor: scale, isMobile: mobile, hasTouch: mobile, isLandscape: width > height });
  const problems = [];
  page.on("console", (m) => {
    // Chromium's own note on the synthetic touches of the DevTools protocol, not the page's.
    if (m.type() === "error" && !m.text().startsWith("Ignored attempt to cancel a touch")) problems.push(m.text());
  });
  page.on("pageerror", (e) => problems.push(String(e)));
  page.on("requestfailed", (r) => problems.push(`failed to load ${r.url()}`));
  await page.goto(url, { waitUntil: "load" });
  await page.evaluate(() => window.skyReady());
  return { page, problems };
}

// One driver request (docs/automation.md), as the desktop build's --automation takes it.
export async function request(page, req) {
  const reply = await page.evaluate((line) => window.sky_request(line), JSON.stringify(req));
  return JSON.parse(reply);
}

// A request that must succeed; its reply.
export async function ok(page, req) {
  const reply = await request(page, req);
  assert.equal(reply.ok, true, `${JSON.stringify(req)} -> ${JSON.stringify(reply)}`);
  return reply;
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Polls `check` (an async function giving a truthy value when done) for up to `seconds`.
export async function until(what, seconds, check) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const v = await check();
    if (v) return v;
    if (Date.now() > end) throw new Error(`timed out after ${seconds} s waiting for ${what}`);
    await sleep(200);
  }
}

export const scene = async (page) => (await request(page, { cmd: "hello" })).scene;
// The object at `path` when it is shown on screen now, else null.
export const shownAt = async (page, path) => {
  const r = await request(page, { cmd: "object", path });
  return r.ok && r.activeInHierarchy && r.screenRect ? r : null;
};
export const centre = ([x0, y0, x1, y1]) => ({ x: (x0 + x1) / 2, y: (y0 + y1) / 2 });

// A finger's tap on the middle of an interface object, once it is shown.
export async function tap(page, path) {
  const o = await until(`${path} on screen`, 30, () => shownAt(page, path));
  const { x, y } = centre(o.screenRect);
  await page.touchscreen.tap(x, y);
}

// Consent, then the app-open ad closed: taps from the first start to the main menu.
export async function tapToMainMenu(page) {
  await tap(page, "TestAds/Consent/Shade/Form/Consent");
  await until("the main menu", 90, async () => (await scene(page)) === "MainMenu");
  await until("the app-open ad", 30, async () => (await request(page, { cmd: "ads" })).showing);
  await tap(page, "TestAds/FullScreen/Ad/Close");
  await until("the ad to close", 30, async () => !(await request(page, { cmd: "ads" })).showing);
}

// Play, then `level` (one the player has unlocked): taps from the main menu into the level.
export async function tapFromMenuIntoLevel(page, level) {
  await tap(page, "Canvas/Play");
  await until("the level selection", 90, async () => (await scene(page)) === "LevelSelection");
  await tap(page, `Canvas/Levels/Level${level}`);
  await until(`level ${level}`, 120, async () => (await scene(page)) === "GamePlay");
}

// Taps from the first start into level 1.
export async function tapIntoLevelOne(page) {
  await tapToMainMenu(page);
  await tapFromMenuIntoLevel(page, 1);
}

// Taps away whatever stands between the level's start and play (the interstitial,
// the tutorial, then the mission dialog under it) until the stick is on screen.
export async function dismissUntilPlaying(page) {
  await until("the stick on screen", 90, async () => {
    if ((await request(page, { cmd: "ads" })).showing) await tap(page, "TestAds/FullScreen/Ad/Close");
    else if (await shownAt(page, "Panels/Tutorial/Card/GotIt")) await tap(page, "Panels/Tutorial/Card/GotIt");
    else if (await shownAt(page, "DialogCanvas/Dialog/Close")) await tap(page, "DialogCanvas/Dialog/Close");
    else return shownAt(page, "Canvas/PlayerControls/Stick");
    await sleep(300);
    return null;
  });
}

// Waits for the page's next two animation frames: a game frame has run in between.
export const nextFrame = (page) =>
  page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));

// Fingers on the page's touch screen: the browser's own touch events (the DevTools
// protocol's Input.dispatchTouchEvent), each listing every finger still down.
export class Fingers {
  static async on(page) {
    return new Fingers(await page.createCDPSession());
  }
  constructor(cdp) {
    this.cdp = cdp;
    this.down = new Map();
  }
  #send(type) {
    const touchPoints = [...this.down].map(([id, p]) => ({ x: p.x, y: p.y, id, radiusX: 4, radiusY: 4, force: 1 }));
    return this.cdp.send("Input.dispatchTouchEvent", { type, touchPoints });
  }
  // Puts finger `id` down at (x, y), or moves it there if it is down already.
  async place(id, x, y) {
    const type = this.down.has(id) ? "touchMove" : "touchStart";
    this.down.set(id, { x, y });
    await this.#send(type);
  }
  async lift(id) {
    if (!this.down.delete(id)) return;
    await this.#send("touchEnd");
  }
  // Down for a frame of the game, then up.
  async tap(page, id, x, y) {
    await this.place(id, x, y);
    await nextFrame(page);
    await this.lift(id);
  }
  async close() {
    if (this.down.size > 0) {
      this.down.clear();
      await this.#send("touchEnd");
    }
    await this.cdp.detach();
  }
}
