#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <map>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/SubsystemRegistry.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/OverlayPainter.h"
#include "platform/ui/PointerTarget.h"
#include "platform/ui/UiDrawable.h"

namespace engine {

UiSystem::UiSystem(bool listenToWindow) : listenToWindow_(listenToWindow) {
  addOverlaySource(this);
}

UiSystem::~UiSystem() {
  removeOverlaySource(this);
}

const UiLayout& UiSystem::layout() {
  if (!engine_ && Engine::exists()) engine_ = &Engine::current();
  if (engine_) layout_.build(engine_->world(), areas());
  return layout_;
}

void UiSystem::reserveBands(const void* owner, const EdgeInsets& units) {
  std::erase_if(bands_, [owner](const auto& b) { return b.first == owner; });
  if (!(units == EdgeInsets{})) bands_.emplace_back(owner, units);
}

EdgeInsets UiSystem::reservedBands() const {
  EdgeInsets all;
  for (const auto& b : bands_) all = widest(all, b.second);
  return all;
}

ScreenAreas UiSystem::areas() const {
  ScreenAreas a = ScreenAreas::whole(screen_);
  a.safe = insetBy(a.screen, safeInsets_);
  // The bands are measured in a default canvas's units, as the ads that keep them are drawn.
  a.clear = insetBy(a.safe, reservedBands() * Canvas::defaultScaleFor(screen_));
  return a;
}

SceneObject* UiSystem::elementAt(Vec2 p) {
  const UiNode* node = layout().topmost(p);
  return node ? node->object : nullptr;
}

void UiSystem::setModal(bool modal, SceneObject* root) {
  modal_ = modal;
  modalRoot_ = root;
  layout_.setModal(modal, root);
  if (Engine::exists())
    if (Input* input = Engine::current().subsystem<Input>()) input->setModal(modal);
}

void UiSystem::beginFrame(Engine& engine) {
  engine_ = &engine;
  Input* input = engine.subsystem<Input>();
  if (!input) return;
  if (listenToWindow_ && !devices_) devices_ = std::make_unique<DeviceEvents>(*input);
  // The modal layer's own controls read the input the game does not get.
  layout_.setModal(modal_, modalRoot_.get());
  Input::ModalPass pass(*input);
  layout();
  router_.route(input->pointers(), layout_);
  clickShortcuts(*input);
  focus_.update(*input, layout_);
  input->flushEdges();  // what the on-screen kit wrote counts for this frame
}

void UiSystem::addClickListener(const void* owner, std::function<void()> listener) {
  removeClickListener(owner);
  clickListeners_.emplace_back(owner, std::move(listener));
}

void UiSystem::removeClickListener(const void* owner) {
  std::erase_if(clickListeners_, [owner](const auto& l) { return l.first == owner; });
}

void UiSystem::buttonClicked() {
  const auto listeners = clickListeners_;  // a listener may add or remove one
  for (const auto& l : listeners) l.second();
}

void UiSystem::clickShortcuts(Input& input) {
  // One press, one click: of the buttons a press could click, the top-most takes it and uses
  // it up, so neither a button below nor a screen's own key handling acts on it too.
  std::map<std::string, Ref<Button>> due;  // collected first: a click may change the interface
  const auto& nodes = layout_.nodes();
  for (auto node = nodes.rbegin(); node != nodes.rend(); ++node)
    for (Button* b : node->object->getComponents<Button>())
      // As for a pointer: a button under an open panel does not take its key either.
      if (!b->shortcut.empty() && !due.count(b->shortcut) && input.buttonDown(b->shortcut) &&
          FocusNavigator::reachable(*b, layout_))
        due[b->shortcut] = b;
  for (auto& [name, b] : due) {
    input.consumeButton(name);
    if (b) b->click();
  }
}

void UiSystem::sceneUnloading(Engine&) {
  router_.clear();
  focus_.clear();
}

void UiSystem::buildOverlay(OverlayList& list, Vec2 windowSize) {
  // A window with no area keeps the last usable size.
  if (windowSize.x > 0 && windowSize.y > 0) screen_ = windowSize;
  fonts_.trim();
  layout();
  OverlayPainter painter(list);
  for (const UiNode& node : layout_.nodes()) {
    const auto& components = node.object->components();
    // Looks are applied to the whole object before anything draws: a control may tint an Image
    // that comes earlier in the component list.
    for (auto& c : components)
      if (auto* t = dynamic_cast<PointerTarget*>(c.get()); t && c->isActiveAndEnabled())
        t->applyLook();
    for (auto& c : components)
      if (auto* d = dynamic_cast<UiDrawable*>(c.get()); d && c->isActiveAndEnabled())
        d->draw(painter, node, fonts_);
  }
  drawFocusFrame(painter);
}

void UiSystem::drawFocusFrame(OverlayPainter& painter) {
  Component* control = focus_.focused();
  const UiNode* node = control ? layout_.find(control->object()) : nullptr;
  if (!node) return;
  // Bars are 4 canvas units thick but at least 3 pixels. At unit 1 the frame starts 8 pixels
  // outside the control and leaves a gap of 4.
  const float w = std::max(3.0f, 4.0f * node->unit);
  const Rect r{node->rect.min - Vec2(2 * w), node->rect.max + Vec2(2 * w)};
  const Color c{1.0f, 0.85f, 0.3f, 1.0f};
  painter.fill({r.min, {r.max.x, r.min.y + w}}, c);
  painter.fill({{r.min.x, r.max.y - w}, r.max}, c);
  painter.fill({{r.min.x, r.min.y + w}, {r.min.x + w, r.max.y - w}}, c);
  painter.fill({{r.max.x - w, r.min.y + w}, {r.max.x, r.max.y - w}}, c);
}

}  // namespace engine

SKY_SUBSYSTEM(engine::kOrderUi, [](const engine::EngineOptions& o) {
  return std::make_unique<engine::UiSystem>(!o.headless);
})
