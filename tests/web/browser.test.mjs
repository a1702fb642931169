// The browser build in Debian's chromium (headless, SwiftShader's WebGL2), played
// as a phone player plays it: taps and drags are the browser's own touch events;
// the driver (window.sky_request) only looks, and waits.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import {
  dismissUntilPlaying, Fingers, launch, nextFrame, ok, openGame, request, serve, shownAt, sleep, tapIntoLevelOne,
  until,
} from "./harness.mjs";

let server, browser;
before(async () => {
  server = await serve();
  browser = await launch();
});
after(async () => {
  await browser?.close();
  server?.stop();
});

// Statistics of a screenshot's pixels, worked out by the browser's own PNG decoder.
async function pixelSpread(png) {
  const p = await browser.newPage();
  try {
    return await p.evaluate(async (b64) => {
      const img = new Image();
      img.src = "data:image/png;base64," + b64;
      await img.decode();
      const c = new OffscreenCanvas(img.width, img.height);
      const g = c.getContext("2d");
      g.drawImage(img, 0, 0);
      const d = g.getImageData(0, 0, img.width, img.height).data;
      const colours = new Set();
      let sum = 0, sum2 = 0;
      for (let i = 0; i < d.length; i += 4 * 7) {
        const l = 0.3 * d[i] + 0.59 * d[i + 1] + 0.11 * d[i + 2];
        sum += l; sum2 += l * l;
        colours.add((d[i] >> 3) << 10 | (d[i + 1] >> 3) << 5 | (d[i + 2] >> 3));
      }
      const n = d.length / (4 * 7);
      return { width: img.width, height: img.height, colours: colours.size,
               deviation: Math.sqrt(Math.max(0, sum2 / n - (sum / n) ** 2)) };
    }, Buffer.from(png).toString("base64"));
  } finally {
    await p.close();
  }
}

const phone = { width: 800, height: 360, scale: 3, mobile: true };  // a 2400 x 1080 screen, landscape
// Screen pixels per window unit at most, by quality level (QualitySettings::maxPixelRatio).
const pixelRatioCap = { low: 1, medium: 1.5, high: 2 };

// A finger held on the stick and pushed up, with a second finger dragging across
// the look pad in `moves` steps meanwhile: the browser's own touch events.
async function pushStickAndLook(page, moves) {
  const stick = (await shownAt(page, "Canvas/PlayerControls/Stick")).screenRect;
  const look = (await shownAt(page, "Canvas/PlayerControls/Look")).screenRect;
  const s = { x: (stick[0] + stick[2]) / 2, y: (stick[1] + stick[3]) / 2 };
  const reach = (stick[3] - stick[1]) * 0.4;
  // From the upper middle rightwards: clear of the buttons, the mission text and the banner.
  const l = { x: look[0] + (look[2] - look[0]) * 0.35, y: look[1] + (look[3] - look[1]) * 0.35 };
  const sweep = (look[2] - look[0]) * 0.5;
  const fingers = await Fingers.on(page);
  try {
    await fingers.place(1, s.x, s.y);
    await fingers.place(1, s.x, s.y - reach);
    await fingers.place(2, l.x, l.y);
    // One move a frame, as a finger's movement reaches a game at its frame rate.
    for (let k = 1; k <= moves; ++k) {
      await fingers.place(2, l.x + (sweep * k) / moves, l.y);
      await nextFrame(page);
    }
  } finally {
    await fingers.close();
  }
}

describe("the browser build", { concurrency: false }, () => {
  let page, problems;

  test("starts with no console error, at the device pixel ratio, asking for landscape", async () => {
    ({ page, problems } = await openGame(browser, server.url, phone));
    await sleep(1500);  // frames run on the page's own animation frames
    assert.deepEqual(problems, []);
    const facts = await page.evaluate(() => ({
      canvas: [document.getElementById("canvas").width, document.getElementById("canvas").height],
      manifest: document.querySelector("link[rel=manifest]").href,
      portraitScreen: getComputedStyle(document.getElementById("turn")).display,
    }));
    const { level } = await ok(page, { cmd: "quality" });
    const ratio = Math.min(phone.scale, pixelRatioCap[level]);
    assert.deepEqual(facts.canvas, [phone.width * ratio, phone.height * ratio],
      `the canvas draws at the device pixel ratio, as the ${level} quality level caps it`);
    assert.equal(facts.portraitScreen, "none", "no 'turn your phone' screen in landscape");
    const manifest = await (await fetch(facts.manifest)).json();
    assert.equal(manifest.orientation, "landscape");
    assert.equal(manifest.display, "fullscreen");
    const turnScreen = () => page.evaluate(() => getComputedStyle(document.getElementById("turn")).display);
    await page.setViewport({ ...phone, width: phone.height, height: phone.width, isMobile: true, hasTouch: true, deviceScaleFactor: phone.scale });
    assert.equal(await turnScreen(), "flex", "held upright, the page asks to turn the phone");
    await page.setViewport({ width: phone.width, height: phone.height, isMobile: true, hasTouch: true, deviceScaleFactor: phone.scale, isLandscape: true });
    assert.equal(await turnScreen(), "none");
  });

  test("each quality level caps the device pixel ratio, and the game draws the whole canvas", async () => {
    const canvas = () => page.evaluate(() => [document.getElementById("canvas").width, document.getElementById("canvas").height]);
    for (const level of ["high", "low", "medium"]) {
      await ok(page, { cmd: "quality", level });
      const ratio = Math.min(phone.scale, pixelRatioCap[level]);
      assert.deepEqual(await canvas(), [phone.width * ratio, phone.height * ratio], `${level} quality`);
    }
    // Drawn into the whole of the resized canvas, not the corner the last size had.
    await ok(page, { cmd: "step", frames: 2 });
    const clip = { x: phone.width / 2, y: 0, width: phone.width / 2, height: phone.height / 2 };
    const corner = await pixelSpread(await page.screenshot({ type: "png", clip }));
    assert.ok(corner.colours > 20 && corner.deviation > 5, `the top right drawn: ${JSON.stringify(corner)}`);
    await ok(page, { cmd: "quality", level: "automatic" });
    assert.deepEqual(problems, []);
  });

  test("consent, the main menu and level 1 by taps; the level is drawn", async () => {
    await tapIntoLevelOne(page);
    assert.equal((await ok(page, { cmd: "globals" })).globals.activeLevel, 1);
    await dismissUntilPlaying(page);
    const shot = await pixelSpread(await page.screenshot({ type: "png" }));
    assert.deepEqual([shot.width, shot.height], [phone.width * phone.scale, phone.height * phone.scale]);
    assert.ok(shot.colours > 200 && shot.deviation > 10, `a drawn city, not a blank canvas: ${JSON.stringify(shot)}`);
    assert.deepEqual(problems, []);
  });

  test("a finger on the stick and one on the look pad move and turn the hero", async () => {
    const before = await ok(page, { cmd: "object", path: "Hero" });
    await pushStickAndLook(page, 40);
    const afterwards = await ok(page, { cmd: "object", path: "Hero" });
    const moved = Math.hypot(afterwards.position[0] - before.position[0], afterwards.position[2] - before.position[2]);
    assert.ok(moved > 1, `the hero moved ${moved.toFixed(2)} m`);
    const turn = Math.abs(((afterwards.euler[1] - before.euler[1] + 540) % 360) - 180);
    assert.ok(turn > 5, `the hero turned ${turn.toFixed(1)} degrees`);
  });

  // Each level builds its own variants of the surface programs (shadow taps, lighting
  // per vertex or per pixel); the overlay, sky, shadow and sprite programs are built
  // at the start. A program that WebGL2 refuses is logged, and draws nothing.
  for (const level of ["low", "medium", "high", "automatic"]) {
    test(`the ${level} quality level's shader programs compile and link in WebGL2`, async () => {
      const since = (await ok(page, { cmd: "log", since: 1e9 })).next;
      assert.equal((await ok(page, { cmd: "quality", level })).automatic, level === "automatic");
      await ok(page, { cmd: "step", frames: 3 });
      const lines = (await ok(page, { cmd: "log", since })).lines;
      assert.deepEqual(lines.filter((l) => /cannot build|shader/i.test(l)), []);
      const all = (await ok(page, { cmd: "log", since: 0 })).lines;
      assert.deepEqual(all.filter((l) => /cannot build/i.test(l)), []);
    });
  }

  // Measured in the page's own animation frames, one game frame to each, not in
  // a timer's that outruns what the GPU process draws; starting from what the
  // browser names as its GPU (here a software rasteriser: low).
  test("the automatic level is measured on the frames the page shows", async () => {
    const since = (await ok(page, { cmd: "log", since: 1e9 })).next;
    await page.evaluate(() => {
      window.animationFrames = 0;
      const count = () => { ++window.animationFrames; requestAnimationFrame(count); };
      requestAnimationFrame(count);
    });
    const firstFrame = (await ok(page, { cmd: "step", frames: 0 })).frame;
    await ok(page, { cmd: "quality", level: "automatic" });
    const measured = async () => (await ok(page, { cmd: "log", since })).lines.find((l) => l.includes("renderer: automatic quality"));
    const choice = await until("the automatic level's measurement", 180, measured);
    const gameFrames = (await ok(page, { cmd: "step", frames: 0 })).frame - firstFrame;
    const shown = await page.evaluate(() => window.animationFrames);
    assert.ok(gameFrames <= shown + 2, `${gameFrames} game frames in ${shown} animation frames: ${choice}`);
    const lines = (await ok(page, { cmd: "log", since })).lines;
    assert.ok(lines.includes("renderer: low quality (automatic), no anti-aliasing (software rasteriser)"), lines.join("\n"));
  });

  test("a hidden page stops the game's clock, and it goes on when shown again", async () => {
    const time = async () => (await ok(page, { cmd: "step", frames: 1 })).unscaledTime;
    const other = await browser.newPage();
    await other.bringToFront();  // a real tab switch: the game's page gets visibilitychange
    await until("the page hidden", 10, () => page.evaluate(() => document.hidden));
    const hidden = await time();
    await sleep(1500);
    const stillHidden = await time();
    assert.ok(stillHidden - hidden < 0.05, `hidden, the clock went on ${stillHidden - hidden} s`);
    await page.bringToFront();
    await other.close();
    await until("the page shown", 10, () => page.evaluate(() => !document.hidden));
    const shown = await time();
    await until("the clock to go on", 30, async () => (await time()) - shown > 0.3);
  });

  test("a setting and the analytics queue survive a reload", async () => {
    await ok(page, { cmd: "setsetting", key: "currency", value: 1234 });
    const seq = (await ok(page, { cmd: "events", add: "web:reload-check" })).seq;
    await ok(page, { cmd: "setnetwork", reachable: false });  // keep it queued, not sent
    await page.evaluate(() => window.skyDataSynced());
    await page.reload({ waitUntil: "load" });
    await page.evaluate(() => window.skyReady());
    assert.equal((await ok(page, { cmd: "settings" })).settings.currency, 1234);
    const events = await ok(page, { cmd: "events" });
    const kept = [...events.queued, ...events.sent].filter((e) => e.name === "web:reload-check");
    assert.equal(kept.length, 1, `the event ${seq} kept once: ${JSON.stringify(kept)}`);
    assert.deepEqual(problems, []);
  });

  test("the page's events while the game still loads change nothing and lose no data", async () => {
    // The game's code held back a moment, as on a slow network, while the page is resized,
    // goes offline and back, and is hidden and left.
    await page.setRequestInterception(true);
    const hold = (r) => (r.url().endsWith("/skyguard.wasm") ? setTimeout(() => r.continue(), 1500) : r.continue());
    page.on("request", hold);
    try {
      await page.reload({ waitUntil: "domcontentloaded" });
      for (let i = 0; i < 5; ++i) {
        await page.evaluate(() => {
          for (const name of ["resize", "orientationchange", "offline", "online", "pagehide"]) window.dispatchEvent(new Event(name));
          document.dispatchEvent(new Event("visibilitychange"));
        });
        await sleep(200);
      }
      await page.evaluate(() => window.skyReady());
    } finally {
      page.off("request", hold);
      await page.setRequestInterception(false);
    }
    assert.equal((await ok(page, { cmd: "settings" })).settings.currency, 1234);
    assert.deepEqual(problems, []);
  });

  test("the network's reachability follows the browser's online state", async () => {
    const reachable = async () => (await ok(page, { cmd: "ads" })).reachable;
    assert.equal(await reachable(), true);
    await page.setOfflineMode(true);  // the browser's own offline event
    await until("the game to see the network go", 10, async () => !(await reachable()));
    await page.setOfflineMode(false);
    await until("the game to see the network return", 10, reachable);
  });
});
