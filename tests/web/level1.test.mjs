// Level 1 won in the browser as a phone player wins it, by touch alone: a first
// start's taps through consent and the menus, a finger on the on-screen stick
// walking the hero up to the car by the mall until the power button is offered,
// a tap on it to seize the car, the stick steering the carried car across the
// street (stepping aside for the traffic) and along it over the robot, and a
// second tap letting it fall. The game runs on the page's own animation frames;
// the driver only looks (positions and the clock, as the player watches the
// screen) and never sets what decides the outcome.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import {
  centre, dismissUntilPlaying, Fingers, launch, nextFrame, ok, openGame, request, serve, shownAt, tapIntoLevelOne,
  until,
} from "./harness.mjs";

// Several driver requests in one trip to the page, answered between the same two frames.
async function requests(page, reqs) {
  const replies = await page.evaluate((lines) => lines.map((l) => window.sky_request(l)), reqs.map((r) => JSON.stringify(r)));
  return replies.map((r) => JSON.parse(r));
}

let server, browser;
before(async () => {
  server = await serve();
  browser = await launch();
});
after(async () => {
  await browser?.close();
  server?.stop();
});

const phone = { width: 1280, height: 576, scale: 2, mobile: true };  // 20:9 landscape
const robot = "Levels/Level1/Enemies/Robot";
const power = "Canvas/PlayerControls/Power";
const stickFinger = 1, buttonFinger = 2;

// Waits while the game's clock runs on by `seconds`.
async function gameSeconds(page, seconds) {
  const clock = async () => (await ok(page, { cmd: "step", frames: 0 })).unscaledTime;
  const from = await clock();
  while ((await clock()) - from < seconds) await nextFrame(page);
}
const flat = (o) => ({ x: o.position[0], z: o.position[2] });
const active = async (page, path) => (await request(page, { cmd: "object", path })).activeInHierarchy === true;

test("level 1 is won by touch alone", async () => {
  const { page, problems } = await openGame(browser, server.url, phone);
  await tapIntoLevelOne(page);
  await dismissUntilPlaying(page);
  const fingers = await Fingers.on(page);
  try {
    const stickRect = (await shownAt(page, "Canvas/PlayerControls/Stick")).screenRect;
    const stick = centre(stickRect);
    const reach = (stickRect[3] - stickRect[1]) * 0.4;
    // The stick pushed towards (right, up), each in [-1, 1].
    const push = (right, up) => fingers.place(stickFinger, stick.x + right * reach, stick.y - up * reach);
    const tapPower = async () => {
      const { x, y } = centre((await shownAt(page, power)).screenRect);
      await fingers.tap(page, buttonFinger, x, y);
    };

    // Up the street towards the car parked by the mall, until the view's aim rests on it, then
    // the power's tap; again if a passing car took the aim away before the tap was seen.
    // A traffic car passing in front of the view at the start offers the power for a moment.
    await until("nothing offered before the walk", 30, async () => !(await active(page, power)));
    const carried = async () =>
      (await request(page, { cmd: "get", path: "Hero", component: "PlayerPowers", field: "DraggingItem" })).value;
    let car = null;
    for (let tries = 0; !car; ++tries) {
      assert.ok(tries < 5, "the power button's tap seizes the car it is offered for");
      await push(0, 1);
      await until("the power button offered by aiming at the car", 60, () => active(page, power));
      await fingers.lift(stickFinger);
      await gameSeconds(page, 0.2);
      const offered = await shownAt(page, power);
      if (!offered) continue;
      const { x, y } = centre(offered.screenRect);
      await fingers.tap(page, buttonFinger, x, y);
      await gameSeconds(page, 0.3);
      car = await carried();
    }
    assert.match(car, /^MainCamera\//, "a car seized and carried with the view");

    // The carried car steered with the stick in the view's frame, as the player sees it: across
    // the street first, up to the robot's side of it, then along it over the robot. Walked into,
    // a traffic car stopped for the hero stands there for good: a hero held still for a second
    // steps `aside` and lets it drive on.
    const steer = async (what, goal, within, aside) => {
      const end = Date.now() + 120000;
      let still = null;  // where the hero stood, and since when (game seconds)
      for (;;) {
        assert.ok(Date.now() < end, `the car was not steered ${what} in 120 s`);
        const [c, r, view, hero, clock] = await requests(page, [
          { cmd: "object", path: car }, { cmd: "object", path: robot },
          { cmd: "get", path: "MainCamera", component: "OrbitCam", field: "rotationYAxis" },
          { cmd: "object", path: "Hero" }, { cmd: "step", frames: 0 },
        ]);
        const m = flat(c), g = goal(flat(r)), h = flat(hero), now = clock.unscaledTime;
        const dx = g.x - m.x, dz = g.z - m.z, d = Math.hypot(dx, dz);
        if (d < within) break;
        if (!still || Math.hypot(h.x - still.x, h.z - still.z) > 0.1) still = { ...h, since: now };
        if (d > 1.5 && now - still.since > 1) {
          await push(aside.right, aside.up);  // out of the stopped car's way, far enough that it goes
          await gameSeconds(page, 1.2);
          await fingers.lift(stickFinger);
          await gameSeconds(page, 3);
          still = null;
          continue;
        }
        const yaw = (view.value * Math.PI) / 180;
        const k = Math.min(1, d / 1.5) / d;
        await push(k * (dx * Math.cos(yaw) - dz * Math.sin(yaw)), k * (dx * Math.sin(yaw) + dz * Math.cos(yaw)));
        await nextFrame(page);
      }
      await fingers.lift(stickFinger);
    };
    const start = flat(await ok(page, { cmd: "object", path: car }));
    await steer("across the street", (r) => ({ x: start.x, z: r.z }), 0.8, { right: 0, up: -1 });
    await steer("over the robot", (r) => r, 0.5, { right: 0, up: 1 });
    await tapPower();  // let go: it falls on the robot
    await until("the robot killed", 30, async () => (await ok(page, { cmd: "globals" })).globals.enemyDeadCount >= 1);
    assert.equal((await ok(page, { cmd: "get", path: robot, component: "EnemyAI", field: "isDead" })).value, true);
    await until("the level won", 30, () => active(page, "Panels/Complete"));
    assert.equal((await ok(page, { cmd: "globals" })).globals.enemyDeadCount, 1, "the kill counted once");
    assert.deepEqual(problems, []);
  } finally {
    await fingers.close();
  }
});
