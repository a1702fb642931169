#pragma once
// An engine service plugged into the frame loop (physics, navigation,
// animation, rendering, audio, input). See docs/frame.md for where each hook runs.

namespace engine {

class Engine;

class Subsystem {
 public:
  virtual ~Subsystem() = default;
  // Once a frame, before anything else: read devices.
  virtual void beginFrame(Engine&) {}
  // Each fixed step, after the components' fixedUpdate: simulate and notify.
  virtual void fixedStep(Engine&, float /*dt*/) {}
  // After the update pass, before routines and delayed calls.
  virtual void afterUpdate(Engine&) {}
  // After lateUpdate: animation, IK, audio.
  virtual void afterLateUpdate(Engine&) {}
  virtual void render(Engine&) {}
  // Around scene loads.
  virtual void sceneUnloading(Engine&) {}
  virtual void sceneLoaded(Engine&) {}
};

}  // namespace engine
