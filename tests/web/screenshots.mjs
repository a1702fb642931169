// The browser build's screenshots in docs/screenshots/: the main menu and level 1
// in landscape at 20:9, and the portrait "turn your phone" screen, taken on a
// phone-sized page (touch, DPR 2) in Debian's chromium.
//   node tests/web/screenshots.mjs   (after the web build: scripts/web/run-tests.sh or ./play --web)
import path from "node:path";
import { launch, openGame, request, root, serve } from "./harness.mjs";

const out = (name) => path.join(root, "docs", "screenshots", name);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
async function until(seconds, check) {
  const end = Date.now() + seconds * 1000;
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

const server = await serve();
const browser = await launch();
try {
  const phone = { width: 960, height: 432, scale: 2, mobile: true };  // 20:9
  const { page } = await openGame(browser, server.url, phone);
  await tap(page, "TestAds/Consent/Shade/Form/Consent");
  await until(90, async () => (await scene(page)) === "MainMenu");
  await until(30, async () => (await request(page, { cmd: "ads" })).showing);
  await tap(page, "TestAds/FullScreen/Ad/Close");
  await sleep(2500);
  await page.screenshot({ path: out("web_menu.png") });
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
  await sleep(1500);
  await page.screenshot({ path: out("web_gameplay_20x9.png") });
  await page.setViewport({ width: 432, height: 960, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  await sleep(1000);
  await page.screenshot({ path: out("web_portrait.png") });
  console.log("docs/screenshots: web_menu.png, web_gameplay_20x9.png, web_portrait.png");
} finally {
  await browser.close();
  server.stop();
}
