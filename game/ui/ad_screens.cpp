/*
 * Builds the advertisement objects under the canvas root and wires them into an AdOverlay, which
 * then does all the showing, hiding and text changes. The banner and the two full-screen forms are
 * siblings under one root, and both forms come from the same FullScreen builder. Labels made with
 * empty text are filled by the overlay when an advertisement opens or counts down.
 */
#include "game/ui/ad_screens.h"

#include <string>
#include <utility>

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/ad_overlay.h"
#include "game/ui/canvas_parts.h"

namespace game {

using engine::GameObject;
using engine::Vec2;
using engine::Vec4;

namespace {

const Vec4 kWhite{1, 1, 1, 1};
const Vec4 kInk{0.08f, 0.12f, 0.22f, 1};
const Vec4 kTag{0.98f, 0.80f, 0.18f, 1};
const Vec4 kShade{0.04f, 0.05f, 0.08f, 0.97f};
const Vec4 kCard{0.96f, 0.46f, 0.16f, 1};
const Vec4 kRewardCard{0.36f, 0.30f, 0.86f, 1};
const Vec4 kClose{0.2f, 0.22f, 0.28f, 0.95f};
constexpr float kBannerHeight = 130;  // [Units: reference units] of a 1920-unit tall screen

// Adds the pieces the advertisements share to the general canvas helpers, so both full-screen
// forms keep the same badge, shade, card and close button.
class Parts : public CanvasParts {
 public:
  using CanvasParts::CanvasParts;

  // The small yellow "广告" badge every advertisement carries in its corner.
  void Tag(GameObject* parent, Vec2 anchor, Vec2 position) {
    GameObject* tag = Placed("AdTag", parent, anchor, position, {150, 70});
    Fill(tag, kTag, 14, false);
    Label(Stretched("Label", tag), "广告", 46, kInk);
  }
  GameObject* CloseButton(const char* name, GameObject* parent, AdOverlay* overlay,
                          void (AdOverlay::*action)()) {
    // Anchored to the parent's top right corner, so the negative offsets lead inwards.
    GameObject* o = Placed(name, parent, {1, 1}, {-40, -40}, {240, 110});
    Fill(o, kClose, 55, true);
    // The member pointer lets one builder serve both close actions. The handler holds a Ref and
    // looks it up on each press, so a press without an overlay does nothing.
    o->AddComponent<engine::Button>()->onClick.Connect(
        [self = engine::Ref<AdOverlay>(overlay), action] {
          if (AdOverlay* a = self.get()) (a->*action)();
        });
    Label(Stretched("Label", o), "关闭", 56, kWhite);
    return o;
  }
  // The full-screen form: an opaque shade that takes every press, the badge and a product card.
  GameObject* FullScreen(const char* name, GameObject* parent, const Vec4& card,
                         engine::Text** product, engine::Text** slogan) {
    GameObject* tab = Stretched(name, parent);
    Fill(Stretched("Shade", tab), kShade, 0, true);
    Tag(tab, {0, 1}, {40, -40});
    // Set a little above the middle to leave room for the lines below: on a 1920-unit screen the
    // card's anchor is at 1056, the reward line's at 384 and the rewarded countdown's at 250.
    GameObject* c = Placed("Card", tab, {0.5f, 0.55f}, {0, 0}, {920, 820});
    Fill(c, card, 60, false);
    *product = Label(Placed("Product", c, {0.5f, 0.5f}, {0, 90}, {860, 200}), "", 150, kWhite, 8);
    *slogan = Label(Placed("Slogan", c, {0.5f, 0.5f}, {0, -120}, {860, 90}), "", 64, kWhite, 4);
    return tab;
  }
};

}  // namespace

AdOverlay* BuildAdScreens(engine::Scene& scene, GameObject* canvasRoot) {
  Parts p(scene);
  GameObject* root = p.Stretched("Advertisements", canvasRoot);
  // The component sits on the root, not on a tab, so its Update keeps running while all three tabs
  // are switched off. Its references are still empty at this point, which Show and Write tolerate.
  auto* overlay = root->AddComponent<AdOverlay>();

  // Along the bottom edge, clear of the slingshot the finger pulls above it; it lets presses
  // through, so a pull dragged over it goes on.
  GameObject* banner = p.Placed("Banner", root, {0.5f, 0}, {0, 0}, {1080, kBannerHeight});
  // Anchors at both bottom corners make the strip follow the canvas width. sizeDelta is then added
  // to the anchored span, so its width must be 0; leaving 1080 would make the strip 1080 units
  // wider than the canvas.
  banner->GetComponent<engine::RectTransform>()->anchorMin = {0, 0};
  banner->GetComponent<engine::RectTransform>()->anchorMax = {1, 0};
  banner->GetComponent<engine::RectTransform>()->sizeDelta = {0, kBannerHeight};
  p.Fill(banner, {0.12f, 0.14f, 0.2f, 0.92f}, 0, false);
  p.Tag(banner, {0, 0.5f}, {24, 0});
  p.Label(p.Placed("Text", banner, {0.5f, 0.5f}, {60, 0}, {800, kBannerHeight}),
          "星光果汁 — 一口清凉, 整夏不热!", 46, kWhite);
  overlay->bannerTab = banner;

  // Both forms return their labels through these two pointers, so the interstitial's must be
  // stored in the overlay before the second FullScreen call overwrites them.
  engine::Text* product = nullptr;
  engine::Text* slogan = nullptr;
  GameObject* inter = p.FullScreen("Interstitial", root, kCard, &product, &slogan);
  overlay->interstitialProduct = product;
  overlay->interstitialSlogan = slogan;
  overlay->interstitialCountdown =
      p.Label(p.Placed("Countdown", inter, {0.5f, 0.15f}, {0, 0}, {900, 90}), "", 56, kWhite, 4);
  // This button is kept because Refresh hides it until closing is allowed.
  overlay->interstitialCloseButton =
      p.CloseButton("AdCloseButton", inter, overlay, &AdOverlay::CloseInterstitial);
  overlay->interstitialTab = inter;

  GameObject* rewarded = p.FullScreen("Rewarded", root, kRewardCard, &product, &slogan);
  overlay->rewardedProduct = product;
  overlay->rewardedSlogan = slogan;
  overlay->rewardedRewardText =
      p.Label(p.Placed("Reward", rewarded, {0.5f, 0.2f}, {0, 0}, {1000, 90}), "", 60, kTag, 5);
  overlay->rewardedCountdown =
      p.Label(p.Placed("Countdown", rewarded, {0.5f, 0.13f}, {0, 0}, {900, 90}), "", 56, kWhite, 4);
  p.Label(p.Placed("Warning", rewarded, {0.5f, 0.08f}, {0, 0}, {1000, 70}), "提前关闭将得不到奖励",
          42, {1, 1, 1, 0.75f});
  // Not stored in the overlay: the rewarded form can be closed from the start, so its button shows
  // and hides with the tab.
  p.CloseButton("AdCloseButton", rewarded, overlay, &AdOverlay::CloseRewarded);
  overlay->rewardedTab = rewarded;

  // All three start hidden, matching the overlay's initial state of Kind::None and no banner
  // requested; Refresh turns them on when needed.
  banner->SetActive(false);
  inter->SetActive(false);
  rewarded->SetActive(false);
  return overlay;
}

}  // namespace game
