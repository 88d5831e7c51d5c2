#pragma once
// The local publisher's advertisements, drawn on the game's canvas: the banner strip along the
// bottom edge while play runs, the interstitial (its close button comes after a few seconds,
// and it goes by itself a little later) and the rewarded advertisement (a countdown; closed
// before it runs out it grants nothing). While a full-screen one is up the game's clock is
// held, as a phone holds a game behind an advertisement; the overlay counts real seconds.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "game/services/ad_screen.h"

namespace engine {
class Text;
}

namespace game {

class AdOverlay : public engine::Component, public AdScreen {
 public:
  enum class Kind { None, Interstitial, Rewarded };

  // The scene's overlay, or null.
  static AdOverlay* Instance();

  engine::Ref<engine::GameObject> bannerTab;
  engine::Ref<engine::GameObject> interstitialTab;
  engine::Ref<engine::GameObject> rewardedTab;
  // Inside the interstitial; shown once it may be closed.
  engine::Ref<engine::GameObject> interstitialCloseButton;
  engine::Ref<engine::Text> interstitialCountdown;
  engine::Ref<engine::Text> rewardedCountdown;
  engine::Ref<engine::Text> rewardedRewardText;
  // The made-up product each full-screen form advertises (its name and its line), changed with
  // every showing.
  engine::Ref<engine::Text> interstitialProduct, interstitialSlogan;
  engine::Ref<engine::Text> rewardedProduct, rewardedSlogan;
  float interstitialCloseAfter = 3;  // [Units: s] real
  float interstitialLength = 6;      // [Units: s] real; then it goes by itself
  float rewardedLength = 5;          // [Units: s] real; watched to the end after this

  Kind showing() const { return kind_; }
  // [Units: s] real time the current full-screen advertisement has been up.
  float shownFor() const { return shownFor_; }
  bool bannerRequested() const { return banner_; }
  // The close buttons: a rewarded advertisement closed here grants nothing.
  void CloseInterstitial();
  void CloseRewarded();

  void ShowBanner() override;
  void ShowInterstitial(const std::string& placement, std::function<void()> closed) override;
  void ShowRewarded(const std::string& placement, std::function<void(bool)> closed) override;
  bool IsShowing() const override { return kind_ != Kind::None; }

  // What a rewarded placement gives, as the countdown names it.
  static std::string RewardText(const std::string& placement);

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Open(Kind kind);
  void Finish(bool watched);
  void HoldClock();
  void ReleaseClock();
  void Refresh();
  void NextProduct(engine::Text* name, engine::Text* slogan);

  Kind kind_ = Kind::None;
  float shownFor_ = 0;
  bool banner_ = false;
  bool holding_ = false;
  float savedTimeScale_ = 1;
  int products_ = 0;
  std::function<void()> interstitialClosed_;
  std::function<void(bool)> rewardedClosed_;
};

}  // namespace game
