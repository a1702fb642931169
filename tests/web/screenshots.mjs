// The browser build's screenshots in docs/screenshots/: the main menu and level 1
// in landscape at 20:9, and the portrait "turn your phone" screen, taken on a
// phone-sized page (touch, DPR 2) in Debian's chromium.
//   node tests/web/screenshots.mjs   (after the web build: scripts/web/run-tests.sh or ./play --web)
import path from "node:path";
import {
  dismissUntilPlaying, launch, openGame, root, serve, sleep, tapFromMenuIntoLevel, tapToMainMenu,
} from "./harness.mjs";

const out = (name) => path.join(root, "docs", "screenshots", name);

const server = await serve();
const browser = await launch();
try {
  const phone = { width: 960, height: 432, scale: 2, mobile: true };  // 20:9
  const { page } = await openGame(browser, server.url, phone);
  await tapToMainMenu(page);
  await sleep(2500);
  await page.screenshot({ path: out("web_menu.png") });
  await tapFromMenuIntoLevel(page, 1);
  await dismissUntilPlaying(page);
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
