// The wasm unit tests run in Node 20, which has no browser: SDL's browser code reads
// the screen's size, so the tests get a screen of the size their headless engine
// lays out for.
if (typeof globalThis.screen === "undefined") globalThis.screen = { width: 1280, height: 720 };
