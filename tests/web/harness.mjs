// Serves the browser build and opens it in Debian's chromium through
// puppeteer-core: the pieces every browser test shares.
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
