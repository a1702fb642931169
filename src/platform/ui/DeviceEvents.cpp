/*
 * Registers a window listener that passes SDL events to sdl_, and removes it on destruction
 * because it captures `this`.
 */
#include "platform/ui/DeviceEvents.h"

#include "platform/render/Window.h"

namespace engine {

DeviceEvents::DeviceEvents(Input& input) : sdl_(input) {
  listener_ = Window::addEventListener([this](const SDL_Event& e) { sdl_.handle(e); });
}

DeviceEvents::~DeviceEvents() {
  Window::removeEventListener(listener_);
}

}  // namespace engine
