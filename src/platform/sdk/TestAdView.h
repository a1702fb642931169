#pragma once
// With a window, the simulated ads on screen as test ads a player recognises:
// banners at their positions, the medium rectangle, full-screen interstitials
// and app-open ads with a close button, rewarded videos with a countdown and a
// skip button, and the consent form, all labelled as test ads. They are
// interface objects under a "TestAds" root kept across scene loads, drawn above
// the game's own canvases, in three layers ("Banners", "FullScreen", "Consent");
// their buttons press through TestAdControl.

#include <string>

#include "platform/core/Handle.h"
#include "platform/core/TypeInfo.h"

namespace engine {
class Engine;
class SceneObject;
class Text;
class World;
}  // namespace engine

namespace engine::sdk {

class AdService;

class TestAdView {
 public:
  // Brings the interface objects in line with what the service shows.
  void sync(Engine& engine, AdService& service);
  // The layer the full-screen ad and its buttons are built under (none before the first
  // sync); while an ad is up, the modal layer that alone takes input.
  SceneObject* fullScreenLayer() const { return layers_[1].get(); }

 private:
  static constexpr int kLayers = 3;
  static constexpr const char* kLayerNames[kLayers] = {"Banners", "FullScreen", "Consent"};
  void buildBanners(World& world, SceneObject& layer, AdService& service);
  void buildFullScreen(World& world, SceneObject& layer, AdService& service);
  void buildConsent(World& world, SceneObject& layer, AdService& service);
  Ref<SceneObject> root_;
  Ref<SceneObject> layers_[kLayers];
  Ref<Text> countdown_;
  std::string shown_[kLayers];  // what each layer shows now
};

// The component the test ads' buttons call: press("close"), press("skip"), ...
class TestAdControl : public Component {
 public:
  void press(std::string what);
  static void reflect(TypeBuilder<TestAdControl>& t);
};

}  // namespace engine::sdk
