#pragma once
// Feeds the window's SDL events (keyboard, mouse, touch, game controllers) into
// Input while it exists.

#include "platform/input/SdlInput.h"

namespace engine {

class DeviceEvents {
 public:
  explicit DeviceEvents(Input& input);
  ~DeviceEvents();
  DeviceEvents(const DeviceEvents&) = delete;
  DeviceEvents& operator=(const DeviceEvents&) = delete;

 private:
  SdlInput sdl_;
  int listener_ = 0;
};

}  // namespace engine
