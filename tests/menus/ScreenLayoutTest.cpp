// Every screen of the game laid out on phone and desktop shapes (16:9, 20:9, 4:3,
// 21:9, with and without a notch) with a banner up: no title, caption or control
// lies in the banner's band or a notch, every button is thumb-sized (96 canvas
// units, 48 dp) and none overlaps another or a caption. Each panel of a screen is
// shown in turn, as the player may meet it.

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "menus/MenuFixture.h"
#include "platform/core/SceneObject.h"
#include "platform/sdk/AdService.h"
#include "platform/sdk/TestAdView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/VirtualButton.h"
#include "platform/ui/VirtualJoystick.h"

using engine::EdgeInsets;
using engine::Rect;
using engine::SceneObject;
using engine::UiNode;
using engine::Vec2;

namespace {

struct ScreenShape {
  const char* name;
  Vec2 size;
  EdgeInsets notch;  // the display's safe-area insets
};

const ScreenShape kShapes[] = {
    {"16:9 1280x720", {1280, 720}, {}},
    {"16:9 1920x1080", {1920, 1080}, {}},
    {"20:9 2400x1080", {2400, 1080}, {}},
    {"20:9 2400x1080 with a notch and a home bar", {2400, 1080}, {0, 96, 48, 96}},
    {"4:3 1440x1080", {1440, 1080}, {}},
    {"21:9 2560x1080", {2560, 1080}, {}},
};

// The screens and, for each, what may show over it one at a time; some come with the medium
// rectangle at the bottom left (the gameplay controller shows it with these panels).
struct Screen {
  const char* scene;
  std::vector<const char*> overlays;
  std::vector<const char*> withMediumRectangle = {};
};

const Screen kScreens[] = {
    {"MainMenu", {"Panels/Sound", "Panels/Exit", "Panels/Loading"}},
    {"LevelSelection", {"Panels/LevelLocked", "Panels/LoadFailed", "Panels/Loading"}},
    {"CharacterSelection", {"Panels/Unlock2", "Canvas/Unlock"}},
    {"VehicleSelection", {}},
    {"Selection", {}},
    {"GamePlay",
     {"Panels/Pause", "Panels/Fail", "Panels/Complete", "Panels/Confirm", "Panels/Rate",
      "Panels/Tutorial", "Panels/Loading", "DialogCanvas/Dialog", "Canvas/CarControls"},
     {"Panels/Pause", "Panels/Fail", "Panels/Complete"}},
};

// The canvases of the game's own titles and controls (not the fade, the ads or the bars
// hung over characters in the world).
bool gameInterface(const UiNode& node) {
  const std::string root = node.canvas->object().name();
  return root == "Canvas" || root == "Panels" || root == "DialogCanvas" || root == "NameTag";
}

bool bleeds(const SceneObject& o) {
  auto* rt = o.getComponent<engine::RectTransform>();
  return rt && rt->bleed;
}

bool draws(const SceneObject& o) {
  if (auto* t = o.getComponent<engine::Text>(); t && t->isActiveAndEnabled() && !t->text.empty())
    return true;
  if (auto* i = o.getComponent<engine::Image>(); i && i->isActiveAndEnabled() && i->color.a > 0)
    return true;
  return o.getComponent<engine::Slider>() || o.getComponent<engine::VirtualJoystick>();
}

bool isButton(const SceneObject& o) {
  auto* b = o.getComponent<engine::Button>();
  return (b && b->clickable()) || o.getComponent<engine::VirtualButton>() ||
         o.getComponent<engine::VirtualJoystick>();
}

bool under(const SceneObject& o, const SceneObject& ancestor) {
  for (const SceneObject* p = &o; p; p = p->parent())
    if (p == &ancestor) return true;
  return false;
}

bool overlap(const Rect& a, const Rect& b, float by = 0) {
  return a.min.x < b.max.x + by && b.min.x < a.max.x + by && a.min.y < b.max.y + by &&
         b.min.y < a.max.y + by;
}

bool inside(const Rect& r, const Rect& area) {
  constexpr float kSlack = 0.5f;
  return r.min.x >= area.min.x - kSlack && r.min.y >= area.min.y - kSlack &&
         r.max.x <= area.max.x + kSlack && r.max.y <= area.max.y + kSlack;
}

std::string describe(const Rect& r) {
  std::ostringstream s;
  s << "[" << r.min.x << ", " << r.min.y << " - " << r.max.x << ", " << r.max.y << "]";
  return s.str();
}

class ScreenLayoutTest : public MenuFixture {
 protected:
  engine::UiSystem& ui() { return *engine->subsystem<engine::UiSystem>(); }
  engine::sdk::AdService& ads() { return *engine->subsystem<engine::sdk::AdService>(); }

  // The game's banner (Loading.json: the standard banner at the top) on screen, and the
  // medium rectangle (bottom left) loaded and hidden until asked for.
  void showBanner() {
    ads().first().setRaiseAdEventsOnMainThread(true);
    banner_ = ads().first().createBanner("banner", engine::sdk::BannerSize::Standard,
                                         engine::sdk::AdPosition::Top);
    mrec_ = ads().first().createBanner("mrec", engine::sdk::BannerSize::MediumRectangle,
                                       engine::sdk::AdPosition::BottomLeft);
    banner_->load({});
    mrec_->load({});
    engine.advance(1);
    mrec_->hide();
    engine.step(1);
    ASSERT_TRUE(banner_->visible());
  }

  // Where the banner is drawn now, across the whole width: no title or control goes there.
  // With the medium rectangle up, where that is drawn: no button goes there.
  Rect bannerBand(Rect* mediumRectangle = nullptr) {
    view_.sync(*engine, ads());
    Rect band;
    bool found = false;
    for (const UiNode& node : ui().layout().nodes()) {
      if (node.object->name() != "Banner" || node.object->parent()->name() != "Banners") continue;
      if (node.rect.min.y <= 0.5f) {
        band = {{0, 0}, {ui().screenSize().x, node.rect.max.y}};
        found = true;
      } else if (mediumRectangle) {
        *mediumRectangle = node.rect;
      }
    }
    EXPECT_TRUE(found) << "the banner is not on screen";
    return band;
  }

  void check(const std::string& view) {
    for (const ScreenShape& shape : kShapes) {
      ui().setScreenSize(shape.size);
      ui().setSafeAreaInsets(shape.notch);
      const std::string where = view + " at " + shape.name;
      Rect mediumRectangle;
      const Rect band = bannerBand(mrec_->visible() ? &mediumRectangle : nullptr);
      const Rect safe = ui().areas().safe;
      const auto& layout = ui().layout();
      std::vector<const UiNode*> buttons, captions;
      for (const UiNode& node : layout.nodes()) {
        if (!gameInterface(node) || !draws(*node.object) || bleeds(*node.object)) continue;
        const std::string path = node.object->path();
        EXPECT_FALSE(overlap(node.rect, band, -0.5f))
            << where << ": " << path << " " << describe(node.rect) << " is under the banner "
            << describe(band);
        EXPECT_TRUE(inside(node.rect, safe)) << where << ": " << path << " " << describe(node.rect)
                                             << " is outside the safe area " << describe(safe);
        // Not covered by a panel: nothing drawn later that takes pointers lies over its centre
        // (a button's own label and icon do not count).
        const UiNode* top = layout.topmost(node.rect.center());
        const bool exposed = !top || top <= &node || under(*top->object, *node.object) ||
                             under(*node.object, *top->object);
        if (isButton(*node.object) && exposed) {
          buttons.push_back(&node);
          const Vec2 units = node.rect.size() / node.unit;
          EXPECT_GE(std::min(units.x, units.y), 95.5f)
              << where << ": " << path << " is " << units.x << " x " << units.y << " units";
          EXPECT_FALSE(overlap(node.rect, mediumRectangle, -0.5f))
              << where << ": " << path << " " << describe(node.rect)
              << " is under the medium rectangle " << describe(mediumRectangle);
        } else if (node.object->getComponent<engine::Text>() && exposed) {
          captions.push_back(&node);
        }
      }
      // A thumb's gap between buttons: 8 units (4 dp) at the least.
      constexpr float kGapUnits = 8;
      for (size_t i = 0; i < buttons.size(); ++i)
        for (size_t j = i + 1; j < buttons.size(); ++j)
          EXPECT_FALSE(overlap(buttons[i]->rect, buttons[j]->rect, kGapUnits * buttons[i]->unit))
              << where << ": " << buttons[i]->object->path() << " " << describe(buttons[i]->rect)
              << " and " << buttons[j]->object->path() << " " << describe(buttons[j]->rect)
              << " are closer than a thumb's gap";
      for (const UiNode* c : captions) {
        const SceneObject& owner = *c->object;
        for (const UiNode* b : buttons) {
          if (under(owner, *b->object) || under(*b->object, owner)) continue;
          EXPECT_FALSE(overlap(c->rect, b->rect))
              << where << ": caption " << owner.path() << " " << describe(c->rect) << " overlaps "
              << b->object->path() << " " << describe(b->rect);
        }
      }
      const bool loading = view.find("Loading") != std::string::npos;
      EXPECT_TRUE(loading || !buttons.empty()) << where << ": no button found";
    }
  }

  void hide(const std::string& path) {
    if (SceneObject* o = engine.world().findPath(path)) o->setActive(false);
  }
  void showOnly(const std::vector<const char*>& overlays, const char* shown) {
    for (const char* o : overlays) hide(o);
    if (shown) engine.at(shown).setActive(true);
  }

  std::shared_ptr<engine::sdk::BannerView> banner_, mrec_;
  engine::sdk::TestAdView view_;
};

TEST_F(ScreenLayoutTest, NothingUnderTheBannerOrANotchAndEveryButtonThumbSized) {
  for (const Screen& screen : kScreens) {
    SCOPED_TRACE(screen.scene);
    engine.load(screen.scene);
    showBanner();
    const bool gamePlay = std::string(screen.scene) == "GamePlay";
    if (gamePlay)  // the controls that come and go with play, all at once as they may show
      for (const char* c : {"Power", "Sprint", "Fly", "EnterCar"})
        engine.at(std::string("Canvas/PlayerControls/") + c).setActive(true);
    for (size_t i = 0; i <= screen.overlays.size(); ++i) {
      const char* overlay = i ? screen.overlays[i - 1] : nullptr;
      showOnly(screen.overlays, overlay);
      const std::string shown = overlay ? overlay : "";
      const auto& withMrec = screen.withMediumRectangle;
      if (std::find(withMrec.begin(), withMrec.end(), shown) != withMrec.end())
        mrec_->show();
      else
        mrec_->hide();
      if (gamePlay) {
        // The HUD on foot; at the wheel the car's controls instead; the briefing hides it.
        engine.at("Canvas").setActive(shown != "DialogCanvas/Dialog");
        engine.at("Canvas/PlayerControls").setActive(shown != "Canvas/CarControls");
      }
      check(std::string(screen.scene) + (overlay ? std::string(" with ") + overlay : ""));
    }
  }
}

TEST_F(ScreenLayoutTest, BackgroundsReachTheScreensEdgesPastTheBand) {
  engine.load("LevelSelection");
  showBanner();
  ui().setScreenSize({2400, 1080});
  ui().setSafeAreaInsets({0, 96, 48, 96});
  const Rect band = bannerBand();
  const auto& layout = ui().layout();
  const Rect backdrop = layout.find(engine.at("Canvas/TopBar/Backdrop"))->rect;
  const Rect title = layout.find(engine.at("Canvas/TopBar/Title"))->rect;
  EXPECT_EQ(backdrop.min, Vec2(0, 0)) << "behind the banner and the notch";
  EXPECT_EQ(backdrop.max.x, 2400.0f);
  EXPECT_GT(title.min.y, band.max.y);
  engine.at("Panels/LevelLocked").setActive(true);
  const auto& shaded = ui().layout();
  EXPECT_EQ(shaded.find(engine.at("Panels/LevelLocked"))->rect, (Rect{{0, 0}, {2400, 1080}}))
      << "the shade covers the whole screen";
  const Rect card = shaded.find(engine.at("Panels/LevelLocked/Card"))->rect;
  const Rect clear = ui().areas().clear;
  EXPECT_NEAR(card.center().y, clear.center().y, 0.5f) << "the card sits in the clear area";
}

}  // namespace
