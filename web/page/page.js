// The page around the game: loading bar, data folder in IndexedDB, landscape,
// audio and fullscreen on the first touch, pause while hidden, and the
// automation driver for test tools as window.sky_request(line).
"use strict";
(function () {
  const loading = document.getElementById("loading");
  const fill = document.getElementById("loading-fill");
  const text = document.getElementById("loading-text");
  // Download progress of the two big files, by bytes.
  const progress = { wasm: [0, 0], data: [0, 0] };
  function showProgress() {
    const got = progress.wasm[0] + progress.data[0];
    const total = progress.wasm[1] + progress.data[1];
    if (total > 0) {
      fill.style.width = Math.min(100, (100 * got) / total).toFixed(1) + "%";
      text.textContent = `Loading… ${(got / 1048576).toFixed(1)} / ${(total / 1048576).toFixed(1)} MB`;
    }
  }

  let readyResolve;
  const ready = new Promise((r) => (readyResolve = r));
  // Until the game has started, its exports are only stubs of a module still loading, and the
  // data folder in memory is not yet the one kept in IndexedDB: the page's events wait for it.
  let started = false;

  // The data folder is written through: every write the game reports starts a
  // sync to IndexedDB (one at a time, another after it if more came in).
  let syncing = false, again = false, syncWaiters = [];
  function syncData() {
    if (syncing) { again = true; return; }
    syncing = true;
    Module.FS.syncfs(false, (err) => {
      syncing = false;
      if (err) console.warn("skyguard: saving the data folder failed:", err);
      if (again) { again = false; syncData(); return; }
      const w = syncWaiters; syncWaiters = [];
      w.forEach((f) => f());
    });
  }
  function dataSynced() {
    return new Promise((resolve) => { syncWaiters.push(resolve); syncData(); });
  }

  window.Module = {
    canvas: document.getElementById("canvas"),
    print: (t) => console.log(t),
    printErr: (t) => console.log(t),  // the game's log goes to stderr; real errors are thrown
    setStatus: (t) => {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(t || "");
      if (m) { progress.data = [Number(m[1]), Number(m[2])]; showProgress(); }
    },
    instantiateWasm: (imports, done) => {
      fetch("skyguard.wasm").then(async (response) => {
        if (!response.ok) throw new Error(`skyguard.wasm: HTTP ${response.status}`);
        const total = Number(response.headers.get("Content-Length")) || 0;
        const reader = response.body.getReader();
        const parts = [];
        let got = 0;
        for (;;) {
          const { done: end, value } = await reader.read();
          if (end) break;
          parts.push(value);
          got += value.length;
          progress.wasm = [got, Math.max(total, got)];
          showProgress();
        }
        const bytes = new Uint8Array(got);
        let at = 0;
        for (const p of parts) { bytes.set(p, at); at += p.length; }
        const { instance, module } = await WebAssembly.instantiate(bytes, imports);
        done(instance, module);
      }).catch((e) => { text.textContent = "Could not load the game: " + e.message; console.error(e); });
      return {};
    },
    preRun: [() => {
      const FS = Module.FS;
      FS.mkdir("/data");
      FS.mount(FS.filesystems.IDBFS, {}, "/data");
      Module.addRunDependency("data-folder");
      FS.syncfs(true, (err) => {
        if (err) console.warn("skyguard: the saved data folder could not be read:", err);
        Module.removeRunDependency("data-folder");
      });
    }],
    skyDataWritten: syncData,
    skyStarted: () => {
      started = true;
      loading.classList.add("done");
      safeArea();
      if (document.hidden) Module._sky_set_page_visible(0);
      readyResolve();
    },
  };

  // The display's safe area (a notch, rounded corners, a home bar) as CSS gives it,
  // in the drawing buffer's pixels: the game keeps its buttons and titles inside it.
  const probe = document.getElementById("safe-area");
  function safeArea() {
    if (!started || !probe) return;
    const css = getComputedStyle(probe), k = window.devicePixelRatio || 1;
    const px = (side) => (parseFloat(css.getPropertyValue("padding-" + side)) || 0) * k;
    Module._sky_set_safe_area(px("top"), px("right"), px("bottom"), px("left"));
  }
  window.addEventListener("resize", safeArea);
  window.addEventListener("orientationchange", safeArea);

  // The driver, with the same JSON lines as the desktop build's --automation.
  window.sky_request = (line) => Module.ccall("sky_request", "string", ["string"], [String(line)]);
  window.skyReady = () => ready;
  window.skyDataSynced = dataSynced;

  document.addEventListener("visibilitychange", () => {
    if (!started) return;
    Module._sky_set_page_visible(document.hidden ? 0 : 1);
    if (document.hidden) syncData();
  });
  window.addEventListener("pagehide", () => started && syncData());
  const online = () => started && Module._sky_set_online(navigator.onLine ? 1 : 0);
  window.addEventListener("online", online);
  window.addEventListener("offline", online);

  // The first touch or click: sound, and (where the browser allows) fullscreen
  // held in landscape.
  function firstTouch() {
    window.removeEventListener("pointerdown", firstTouch, true);
    const sdl = Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state !== "running") sdl.audioContext.resume();
    const el = document.documentElement;
    if (matchMedia("(pointer: coarse)").matches && el.requestFullscreen && !document.fullscreenElement) {
      el.requestFullscreen({ navigationUI: "hide" })
        .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock("landscape"))
        .catch(() => {});
    }
  }
  window.addEventListener("pointerdown", firstTouch, true);
})();
