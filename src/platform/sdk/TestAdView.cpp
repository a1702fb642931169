/*
 * Draws the simulated ads and the consent form as ordinary UI objects. On each sync the service's
 * state is summed up as one string per layer, and a layer is cleared and rebuilt only when its
 * string differs from the one last drawn. Presses travel the other way: a button calls
 * TestAdControl, which passes the word to AdService, and the changed state shows at a later sync.
 * Whatever a build method draws from changing state must therefore be in its layer's string or be
 * updated in place, as the countdown is.
 */
#include "platform/sdk/TestAdView.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/sdk/AdService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace engine::sdk {

namespace {

constexpr Color kTestYellow{1.0f, 0.83f, 0.15f, 1};
constexpr Color kPanel{0.12f, 0.14f, 0.2f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kInk{0.08f, 0.08f, 0.1f, 1};

// Here y grows downwards: anchor {1, 0} is the parent's top right corner, and offset {-24, 24}
// moves the box in from it, left and down.
struct Box {
  Vec2 anchor;  // anchorMin = anchorMax = pivot
  Vec2 offset;
  Vec2 size;
};

// With the pivot equal to the anchor, the box's own corner sits on the parent's matching corner,
// so the offset is the gap between them.
SceneObject& element(World& world, SceneObject& parent, const std::string& name, Box box) {
  SceneObject& o = world.create(name, &parent);
  auto* rt = o.addComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = rt->pivot = box.anchor;
  rt->anchoredPosition = box.offset;
  rt->sizeDelta = box.size;
  return o;
}

// The anchors span the parent, so sizeDelta is the difference from the parent's size: a margin of
// 8 makes the child 16 narrower and 16 lower.
SceneObject& filling(World& world, SceneObject& parent, const std::string& name, float margin,
                     bool bleed = false) {
  SceneObject& o = world.create(name, &parent);
  auto* rt = o.addComponent<RectTransform>();
  rt->anchorMin = Vec2(0);
  rt->anchorMax = Vec2(1);
  rt->sizeDelta = Vec2(-2 * margin);
  rt->bleed = bleed;
  return o;
}

// Returns the image so that the caller can go on to set its corner radius or border.
Image& paint(SceneObject& o, Color c, bool rounded = false) {
  auto* img = o.addComponent<Image>();
  img->color = c;
  if (rounded) img->shape = Image::Shape::Rounded;
  return *img;
}

Text& label(SceneObject& o, const std::string& text, float size, Color c, bool bold = false,
            TextAnchor align = TextAnchor::MiddleCenter) {
  auto* t = o.addComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->color = c;
  t->bold = bold;
  t->alignment = align;
  return *t;
}

// `press` is the word handed to AdService::press on a click. The label scales with the box: a
// height of 64 gives a font size of 28.8.
void button(World& world, SceneObject& parent, const std::string& name, const std::string& text,
            const std::string& press, Box box, Color c) {
  SceneObject& b = element(world, parent, name, box);
  paint(b, c, true);
  auto* control = b.addComponent<TestAdControl>();
  (void)control;
  auto* btn = b.addComponent<Button>();
  ButtonCall call;
  // The click is bound by name, not by pointer to a function: these strings must match the
  // component added above and the op that reflect registers, and the compiler can't check them.
  call.target = &b;
  call.component = "TestAdControl";
  call.op = "press";
  call.arg = press;
  btn->onClick.push_back(call);
  label(filling(world, b, "Label", 0), text, box.size.y * 0.45f, kInk, true);
}

// The small yellow tag at the top left of an ad: "Test Ad".
constexpr const char* kTestAd = "Test Ad";
constexpr const char* kNonPersonalisedTestAd = "Test Ad - non-personalised";
const char* tagFor(bool personalized) {
  return personalized ? kTestAd : kNonPersonalisedTestAd;
}

// The width is estimated from the number of bytes, not measured: "Test Ad" (7) at height 18 gives
// 18 * (0.6 + 2.66), about 59. Text outside ASCII would get a wider tag.
void testTag(World& world, SceneObject& ad, float height, const std::string& text = kTestAd) {
  const float width = height * (0.6f + 0.38f * static_cast<float>(text.size()));
  SceneObject& tag = element(world, ad, "TestTag", {{0, 0}, {4, 4}, {width, height}});
  paint(tag, kTestYellow, true).cornerRadius = 4;
  label(filling(world, tag, "Label", 0), text, height * 0.62f, kInk, true);
}

// Each position becomes an anchor with no offset, so the banner touches the edges or corner of the
// canvas area.
Box bannerBox(const BannerView& b) {
  const BannerExtent extent = bannerExtent(b.size());
  const Vec2 size(extent.width, extent.height);
  switch (b.position()) {
    case AdPosition::Top:
      return {{0.5f, 0}, {0, 0}, size};
    case AdPosition::Bottom:
      return {{0.5f, 1}, {0, 0}, size};
    case AdPosition::TopLeft:
      return {{0, 0}, {0, 0}, size};
    case AdPosition::TopRight:
      return {{1, 0}, {0, 0}, size};
    case AdPosition::BottomLeft:
      return {{0, 1}, {0, 0}, size};
    case AdPosition::BottomRight:
      return {{1, 1}, {0, 0}, size};
    case AdPosition::Center:
      return {{0.5f, 0.5f}, {0, 0}, size};
  }
  // Reached only by a value outside the cases above, which is placed like Bottom.
  return {{0.5f, 1}, {0, 0}, size};
}

// Hidden banners are left out, so hiding or showing one changes the string and rebuilds the whole
// banner layer.
std::string describeBanners(AdService& service) {
  std::string s;
  for (auto& b : service.banners())
    if (b->visible())
      s += fmt::format("{}:{}:{}:{}|", b->unitId(), sizeName(b->size()),
                       positionName(b->position()), b->personalized());
  return s;
}

// "playing" turns to "closable" once the reward is given, and that change is what replaces Skip
// with Close. The seconds left are not included: they would rebuild the buttons under the player's
// finger as the time runs down.
std::string describeFullScreen(AdService& service) {
  auto& ad = service.onScreen();
  if (!ad) return {};
  return fmt::format("{}:{}:{}:{}:{}", ad->network, formatKey(ad->format), ad->id,
                     ad->videoSeconds > 0 && !ad->rewardGiven ? "playing" : "closable",
                     ad->personalized);
}

// The child list is read afresh each round, so the loop ends only because destroyImmediate takes
// the object out of it at once; a deferred destroy would spin here.
void clear(World& world, SceneObject& layer) {
  while (!layer.transform().children().empty())
    world.destroyImmediate(layer.transform().children().back()->object());
}

}  // namespace

void TestAdView::sync(Engine& engine, AdService& service) {
  World& world = engine.world();
  // Runs on the first sync and again if the root is gone. Clearing shown_ along with the new
  // layers makes a state that is still current get drawn again.
  if (!root_) {
    SceneObject& root = world.create("TestAds");
    root.keepAcrossLoads();
    auto* canvas = root.addComponent<Canvas>();
    canvas->sortOrder = 1000;
    // Inside a phone's notch and rounded corners, as a real network places its ads.
    canvas->area = Canvas::Area::SafeArea;
    root_ = &root;
    // Fixed layers, each rebuilt on its own: a banner arriving leaves a press on
    // the full-screen ad's button alone.
    for (int i = 0; i < kLayers; ++i) {
      layers_[i] = &world.create(kLayerNames[i], &root);
      shown_[i].clear();
    }
  }
  // The order here fixes the layer numbers used below: 0 banners, 1 full-screen ad, 2 consent
  // form. kLayerNames has to keep the same order.
  const std::string now[kLayers] = {describeBanners(service), describeFullScreen(service),
                                    service.consent().formShowing()};
  for (int i = 0; i < kLayers; ++i) {
    if (now[i] == shown_[i] || !layers_[i]) continue;
    shown_[i] = now[i];
    // Clearing comes before the build even when the new string is empty; the build method then
    // adds nothing and the layer stays bare.
    clear(world, *layers_[i]);
    if (i == 0) buildBanners(world, *layers_[i], service);
    if (i == 1) buildFullScreen(world, *layers_[i], service);
    if (i == 2) buildConsent(world, *layers_[i], service);
  }
  // The ad's buttons are the one place the input goes while it is up.
  if (service.onScreen())
    if (auto* ui = engine.subsystem<UiSystem>(); ui && ui->modal())
      ui->setModal(true, layers_[1].get());
  // Rounded up, so 4.2 seconds left reads "5" and the text doesn't reach 0 before the time does.
  if (countdown_ && service.onScreen())
    countdown_->text =
        fmt::format("Reward in {} s", static_cast<int>(std::ceil(service.videoRemaining())));
}

void TestAdView::buildBanners(World& world, SceneObject& layer, AdService& service) {
  for (auto& b : service.banners()) {
    if (!b->visible()) continue;
    SceneObject& ad = element(world, layer, "Banner", bannerBox(*b));
    paint(ad, kWhite).borderWidth = 2;
    // Only the medium rectangle has room for three lines; the other sizes get one line in a
    // smaller font.
    const bool big = b->size() == BannerSize::MediumRectangle;
    label(filling(world, ad, "Title", 8),
          big ? "Test Ad\nMedium rectangle\n300 x 250" : "Test Ad  -  banner", big ? 28 : 20, kInk,
          true);
    testTag(world, ad, 18, tagFor(b->personalized()));
  }
}

void TestAdView::buildFullScreen(World& world, SceneObject& layer, AdService& service) {
  // The layer's old children, the countdown text among them, have just been destroyed, so the
  // reference must go before any early return.
  countdown_ = nullptr;
  auto& shown = service.onScreen();
  if (!shown) return;
  SceneObject& ad = filling(world, layer, "Ad", 0, true);
  paint(ad, kPanel);
  // A positive video length, not the format, decides between the video layout and the plain one.
  const bool video = shown->videoSeconds > 0;
  const char* what = video                                ? "Rewarded video"
                     : shown->format == AdFormat::AppOpen ? "App-open ad"
                                                          : "Interstitial";
  label(element(world, ad, "Title", {{0.5f, 0.5f}, {0, -60}, {1000, 120}}),
        fmt::format("Test Ad\n{}", what), 64, kWhite, true);
  label(element(world, ad, "Source", {{0.5f, 0.5f}, {0, 60}, {1000, 40}}),
        fmt::format("{} ad network  -  {}", shown->network, shown->id), 24,
        Color{0.75f, 0.8f, 0.9f, 1});
  testTag(world, ad, 36, tagFor(shown->personalized));
  // While the video runs, the player can only skip. After the reward, or at once for an ad without
  // video, the Close button appears instead.
  if (video && !shown->rewardGiven) {
    // Created empty: the same sync fills in the seconds right after the layers are built.
    countdown_ = &label(element(world, ad, "Countdown", {{0.5f, 1}, {0, -110}, {600, 50}}), "", 36,
                        kTestYellow, true);
    button(world, ad, "Skip", "Skip", "skip", {{1, 1}, {-30, -30}, {180, 64}}, kWhite);
  } else {
    if (video)
      label(element(world, ad, "Earned", {{0.5f, 1}, {0, -110}, {600, 50}}), "Reward earned", 36,
            kTestYellow, true);
    button(world, ad, "Close", "X  Close", "close", {{1, 0}, {-24, 24}, {190, 64}}, kWhite);
  }
}

void TestAdView::buildConsent(World& world, SceneObject& layer, AdService& service) {
  // An empty name means that no form is up. "consent" selects the first title and any other name
  // the privacy options; the body and both buttons are the same.
  const std::string& form = service.consent().formShowing();
  if (form.empty()) return;
  SceneObject& shade = filling(world, layer, "Shade", 0, true);
  paint(shade, {0, 0, 0, 0.55f});
  SceneObject& panel = element(world, shade, "Form", {{0.5f, 0.5f}, {0, 0}, {760, 420}});
  paint(panel, kWhite, true);
  testTag(world, panel, 28, "Test consent form");
  label(element(world, panel, "Title", {{0.5f, 0}, {0, 50}, {680, 60}}),
        form == "consent" ? "Your privacy choices" : "Privacy options", 40, kInk, true);
  label(element(world, panel, "Body", {{0.5f, 0}, {0, 120}, {680, 150}}),
        "This game and its ad partners use data from your device to show ads that suit "
        "you better. You can change this choice later in the privacy options.",
        24, kInk, false, TextAnchor::UpperCenter);
  // Both answers take the same route as the ad buttons, through TestAdControl to AdService::press.
  button(world, panel, "Consent", "Consent", "consent", {{1, 1}, {-40, -40}, {280, 72}},
         Color{0.3f, 0.65f, 1.0f, 1});
  button(world, panel, "Decline", "Do not consent", "decline", {{0, 1}, {40, -40}, {280, 72}},
         Color{0.85f, 0.87f, 0.9f, 1});
}

// Does nothing when there is no ad service. A refused press is only logged, as a click has no
// caller to report to.
void TestAdControl::press(std::string what) {
  if (AdService* s = adService())
    if (std::string error = s->press(what); !error.empty()) log().info("Test ad: {}", error);
}

// The name must stay equal to the op that button() puts in its ButtonCall, or clicks no longer
// find this method.
void TestAdControl::reflect(TypeBuilder<TestAdControl>& t) {
  t.op("press", &TestAdControl::press);
}

}  // namespace engine::sdk

SKY_COMPONENT(engine::sdk::TestAdControl)
