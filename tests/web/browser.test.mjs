// The browser build in Debian's chromium (headless, SwiftShader's WebGL2), played
// as a phone player plays it: taps and drags are the browser's own touch events;
// the driver (window.sky_request) only looks, and waits.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { launch, openGame, request, serve } from "./harness.mjs";

let server, browser;
before(async () => {
  server = await serve();
  browser = await launch();
});
after(async () => {
  await browser?.close();
  server?.stop();
});

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function ok(page, req) {
  const reply = await request(page, req);
  assert.equal(reply.ok, true, `${JSON.stringify(req)} -> ${JSON.stringify(reply)}`);
  return reply;
}

// Polls `check` (an async function giving a truthy value when done) for up to `seconds`.
async function until(what, seconds, check) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const v = await check();
    if (v) return v;
    if (Date.now() > end) throw new Error(`timed out after ${seconds} s waiting for ${what}`);
    await sleep(200);
  }
}

const scene = async (page) => (await ok(page, { cmd: "hello" })).scene;
const activeAt = async (page, path) => {
  const r = await request(page, { cmd: "object", path });
  return r.ok && r.activeInHierarchy ? r : null;
};

// A finger's tap on the middle of an interface object, once it is shown.
async function tap(page, path) {
  const o = await until(`${path} on screen`, 30, async () => {
    const r = await activeAt(page, path);
    return r && r.screenRect ? r : null;
  });
  const [x0, y0, x1, y1] = o.screenRect;
  await page.touchscreen.tap((x0 + x1) / 2, (y0 + y1) / 2);
}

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

const phone = { width: 1280, height: 576, scale: 2, mobile: true };  // 20:9 landscape

describe("the browser build", { concurrency: false }, () => {
  test("starts with no console error, on a page that asks for landscape", async () => {
    const { page, problems } = await openGame(browser, server.url, phone);
    await sleep(1500);  // frames run on the page's own animation frames
    assert.deepEqual(problems, []);
    const facts = await page.evaluate(() => ({
      canvas: [document.getElementById("canvas").width, document.getElementById("canvas").height],
      manifest: document.querySelector("link[rel=manifest]").href,
    }));
    assert.deepEqual(facts.canvas, [phone.width * phone.scale, phone.height * phone.scale],
      "the canvas draws at the device pixel ratio");
    const manifest = await (await fetch(facts.manifest)).json();
    assert.equal(manifest.orientation, "landscape");
    await page.close();
  });
});
