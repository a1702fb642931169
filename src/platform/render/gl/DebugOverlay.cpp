/*
 * Draws the developer overlay with Dear ImGui in the window's own GL context. The ImGui context
 * lives as long as the overlay object. Events arrive through handleEvent, which also toggles
 * visibility, and draw builds and renders one ImGui frame from the engine's live state. A click in
 * the hierarchy stores the selected object, which the inspector then shows and edits directly in
 * the running scene.
 */
#include "platform/render/gl/DebugOverlay.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeInfo.h"
#include "platform/render/GlslDialect.h"
#include "platform/render/Window.h"

namespace engine {

DebugOverlay::DebugOverlay(Window& window) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;  // no imgui.ini next to the game
  ImGui::StyleColorsDark();
  // Both backends attach to the current ImGui context, so it has to be created first.
  ImGui_ImplSDL2_InitForOpenGL(window.handle(), window.glContext());
  ImGui_ImplOpenGL3_Init(glslVersionLine());
}

// The backends keep their data in the ImGui context, so the context is destroyed last.
DebugOverlay::~DebugOverlay() {
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

void DebugOverlay::handleEvent(const SDL_Event& event) {
  // The toggle comes before the forwarding, so the press that hides the overlay is already kept
  // from ImGui, which gets no input while hidden.
  if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F3 && !event.key.repeat)
    visible_ = !visible_;
  if (visible_) ImGui_ImplSDL2_ProcessEvent(&event);
}

void DebugOverlay::draw(Engine& engine, const RenderStats& stats) {
  // Recorded even while hidden, so the graph has a past when it is opened. The history is a ring:
  // after the step the index names the oldest sample, where PlotLines starts, so the graph runs
  // from oldest to newest.
  frameHistory_[historyIndex_] = static_cast<float>(stats.frameMilliseconds);
  historyIndex_ = (historyIndex_ + 1) % static_cast<int>(std::size(frameHistory_));
  if (!visible_) return;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();

  ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(340, 520), ImGuiCond_FirstUseEver);
  if (ImGui::Begin("Developer (F3)")) {
    drawStats(stats);
    if (ImGui::CollapsingHeader("Scene", ImGuiTreeNodeFlags_DefaultOpen)) {
      ImGui::Text("\"%s\", %zu objects", engine.scenes().activeScene().c_str(),
                  engine.world().objectCount());
      ImGui::BeginChild("hierarchy", ImVec2(0, 200), true);
      for (SceneObject* root : engine.world().roots()) drawHierarchy(*root);
      ImGui::EndChild();
    }
    drawInspector();
  }
  // ImGui requires End even when Begin returned false, as it does for a collapsed window.
  ImGui::End();
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void DebugOverlay::drawStats(const RenderStats& stats) {
  ImGui::Text("frame %.2f ms (render CPU)", stats.frameMilliseconds);
  ImGui::PlotLines("##frames", frameHistory_, static_cast<int>(std::size(frameHistory_)),
                   historyIndex_, nullptr, 0, 33, ImVec2(-1, 40));
  ImGui::Text("draw calls %d   triangles %lld", stats.drawCalls,
              static_cast<long long>(stats.triangles));
  ImGui::Text("static cells %d   renderers %d   particles %d", stats.staticBatches, stats.renderers,
              stats.particles);
  static const char* const kLevels[] = {"low", "medium", "high"};
  // The clamp keeps an out-of-range level inside the array: 5 would show as high.
  ImGui::Text("quality %s (F4)   render scale %.2f   shadow triangles %lld",
              kLevels[std::clamp(stats.quality, 0, 2)], stats.renderScale,
              static_cast<long long>(stats.shadowTriangles));
}

void DebugOverlay::drawHierarchy(SceneObject& object) {
  ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
  if (object.transform().childCount() == 0) flags |= ImGuiTreeNodeFlags_Leaf;
  if (selected_.get() == &object) flags |= ImGuiTreeNodeFlags_Selected;
  if (!object.activeInHierarchy())
    ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
  // The object's address is the node's id, so siblings with the same name open and close
  // separately.
  const bool open = ImGui::TreeNodeEx(&object, flags, "%s", object.name().c_str());
  if (!object.activeInHierarchy()) ImGui::PopStyleColor();
  if (ImGui::IsItemClicked()) selected_ = &object;
  if (open) {
    // Only open nodes recurse, so closed branches cost nothing to draw.
    for (Transform* child : object.transform().children()) drawHierarchy(child->object());
    ImGui::TreePop();
  }
}

void DebugOverlay::drawInspector() {
  SceneObject* o = selected_.get();
  if (!o || !ImGui::CollapsingHeader("Inspector", ImGuiTreeNodeFlags_DefaultOpen)) return;
  ImGui::Text("%s", o->path().c_str());
  ImGui::Text("tag \"%s\"  layer %d", o->tag().c_str(), o->layer());
  bool active = o->activeSelf();
  if (ImGui::Checkbox("active", &active)) o->setActive(active);
  Vec3 p = o->transform().localPosition();
  // DragFloat3 edits a local copy, reading y and z right after x; the setter runs only in frames
  // where the value changed.
  if (ImGui::DragFloat3("position", &p.x, 0.05f)) o->transform().setLocalPosition(p);
  Vec3 e = o->transform().localEulerAngles();
  if (ImGui::DragFloat3("rotation", &e.x, 0.5f)) o->transform().setLocalEulerAngles(e);
  Vec3 s = o->transform().localScale();
  if (ImGui::DragFloat3("scale", &s.x, 0.01f)) o->transform().setLocalScale(s);
  for (const auto& c : o->components()) {
    // The checkboxes share one label, so the component's address is what tells them apart.
    ImGui::PushID(c.get());
    bool enabled = c->enabled();
    if (ImGui::Checkbox("##enabled", &enabled)) c->setEnabled(enabled);
    ImGui::SameLine();
    if (ImGui::TreeNode(c->type().name.c_str())) {
      for (const FieldInfo& f : c->type().fields) {
        const std::string value = f.get(*c).dump();
        ImGui::TextWrapped("%s: %s", f.name.c_str(), value.c_str());
      }
      ImGui::TreePop();
    }
    ImGui::PopID();
  }
}

}  // namespace engine
