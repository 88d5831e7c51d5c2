/*
 * Runs the advertisement screens as a small state machine: a Show call stores the callback and
 * opens a form, Update counts real time, and Finish closes the form, frees the clock and reports
 * back. Refresh derives what is visible from the state, so state changes come first and Refresh
 * follows. The overlay registers itself with the publisher in Awake and withdraws in OnDestroy.
 */
#include "game/ui/ad_overlay.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/graphic.h"
#include "game/camera/slowmo_manager.h"
#include "game/core/game_data.h"
#include "game/services/publisher_sdk.h"
#include "game/services/velmor_imp.h"

namespace game {

namespace {

// Refresh runs every frame, so SetActive is called only on a real change.
void Show(const engine::Ref<engine::GameObject>& o, bool on) {
  engine::GameObject* g = o.get();
  if (g && g->activeSelf() != on) g->SetActive(on);
}

void Write(const engine::Ref<engine::Text>& t, const std::string& text) {
  if (engine::Text* label = t.get()) label->text = text;
}

int SecondsLeft(float left) {
  // Rounding up keeps the count at 1 until the time is really over: 2.1 shows 3, 0.2 shows 1, and
  // a negative rest shows 0.
  return std::max(0, static_cast<int>(std::ceil(left)));
}

// Made-up products, so an advertisement looks like one.
struct Product {
  const char* name;
  const char* slogan;
};
const Product kProducts[] = {{"星光果汁", "一口清凉, 整夏不热!"},
                             {"云朵枕头", "今晚睡个好觉"},
                             {"勇者传说", "新英雄登场, 立即下载!"}};

}  // namespace

AdOverlay* AdOverlay::Instance() {
  engine::Scene* scene = engine::Scene::Current();
  return scene ? scene->Single<AdOverlay>() : nullptr;
}

std::string AdOverlay::RewardText(const std::string& placement) {
  // The first match wins, so the order matters for a placement that contains several of these
  // words.
  if (placement.find("steal") != std::string::npos) return "夺回食物";
  if (placement.find("money_mult") != std::string::npos) return "金币翻倍";
  if (placement.find("power_up") != std::string::npos) return "道具";
  if (placement.find("upgrade") != std::string::npos) return "免费升级";
  return "奖励";
}

void AdOverlay::Awake() {
  CREATOR::GetVelmor().publisher().SetAdScreen(this);
  Refresh();
}

void AdOverlay::OnDestroy() {
  CREATOR::GetVelmor().publisher().SetAdScreen(nullptr);
  // Without this, an overlay destroyed during an advertisement would leave the game's clock
  // stopped.
  ReleaseClock();
}

void AdOverlay::ShowBanner() {
  banner_ = true;
  Refresh();
}

void AdOverlay::ShowInterstitial(const std::string& /*placement*/, std::function<void()> closed) {
  interstitialClosed_ = std::move(closed);
  NextProduct(interstitialProduct.get(), interstitialSlogan.get());
  Open(Kind::Interstitial);
}

void AdOverlay::ShowRewarded(const std::string& placement, std::function<void(bool)> closed) {
  rewardedClosed_ = std::move(closed);
  Write(rewardedRewardText, "看完广告即可获得: " + RewardText(placement));
  NextProduct(rewardedProduct.get(), rewardedSlogan.get());
  Open(Kind::Rewarded);
}

void AdOverlay::NextProduct(engine::Text* name, engine::Text* slogan) {
  // Both full-screen forms share the counter, so an interstitial followed by a rewarded one shows
  // two different products.
  const Product& p = kProducts[products_ % std::size(kProducts)];
  ++products_;
  if (name) name->text = p.name;
  if (slogan) slogan->text = p.slogan;
}

void AdOverlay::Open(Kind kind) {
  kind_ = kind;
  shownFor_ = 0;
  HoldClock();
  Refresh();
}

void AdOverlay::CloseInterstitial() {
  // The time is checked here as well as in Refresh, so an early call does nothing even if it does
  // not come from the button.
  if (kind_ == Kind::Interstitial && shownFor_ >= interstitialCloseAfter) Finish(false);
}

void AdOverlay::CloseRewarded() {
  if (kind_ == Kind::Rewarded) Finish(false);
}

void AdOverlay::Update() {
  if (kind_ == Kind::None) {
    // Needed with no advertisement up too, because the banner follows IsPlaying, which changes
    // without a call to this class.
    Refresh();
    return;
  }
  // Whatever set the clock since (a reload behind the interstitial resets it), it stays held.
  HoldClock();
  // Unscaled time, as the held clock has a scale of 0 and scaled time would never advance.
  shownFor_ += static_cast<float>(scene().time().unscaledDeltaTime);
  if (kind_ == Kind::Interstitial && shownFor_ >= interstitialLength) {
    Finish(false);
    return;
  }
  if (kind_ == Kind::Rewarded && shownFor_ >= rewardedLength) {
    Finish(true);
    return;
  }
  Refresh();
}

void AdOverlay::Finish(bool watched) {
  const Kind was = kind_;
  kind_ = Kind::None;
  Refresh();
  ReleaseClock();
  // The callbacks last: a reward may start play again.
  if (was == Kind::Interstitial) {
    // The member is emptied before the call, so a callback that opens another advertisement can
    // store its own callback without losing it.
    if (auto closed = std::exchange(interstitialClosed_, nullptr)) closed();
  } else if (was == Kind::Rewarded) {
    if (auto closed = std::exchange(rewardedClosed_, nullptr)) closed(watched);
  }
}

void AdOverlay::HoldClock() {
  const float scale = scene().time().timeScale;
  // Called on opening and on every update. If play ran at 0.3, that is saved and the scale becomes
  // 0; if something then sets 1, the next update saves 1 and stops the clock again. A scale
  // already 0 at opening is saved as 0 and stays so on release.
  if (holding_ && scale == 0) return;
  // Put back later: what ran before, or what was set while held.
  savedTimeScale_ = scale;
  holding_ = true;
  SlowmoManager::ChangeTimeline(scene(), 0);
}

void AdOverlay::ReleaseClock() {
  // Without a hold, savedTimeScale_ is stale and would overwrite the running scale.
  if (!holding_) return;
  holding_ = false;
  SlowmoManager::ChangeTimeline(scene(), savedTimeScale_);
}

void AdOverlay::Refresh() {
  const GameData* data = GameData::Instance();
  // The strip gives the start and end screens their whole height back.
  Show(bannerTab, banner_ && kind_ == Kind::None && data && data->IsPlaying);
  Show(interstitialTab, kind_ == Kind::Interstitial);
  Show(rewardedTab, kind_ == Kind::Rewarded);
  if (kind_ == Kind::Interstitial) {
    // With the defaults 3 and 6, at 2.5 s the text counts 1 second until it can be closed; at 3 s
    // the button appears and the text counts 3 seconds until it closes by itself.
    const bool closable = shownFor_ >= interstitialCloseAfter;
    Show(interstitialCloseButton, closable);
    Write(interstitialCountdown,
          closable
              ? std::to_string(SecondsLeft(interstitialLength - shownFor_)) + " 秒后自动关闭"
              : std::to_string(SecondsLeft(interstitialCloseAfter - shownFor_)) + " 秒后可关闭");
  } else if (kind_ == Kind::Rewarded) {
    Write(rewardedCountdown,
          "还剩 " + std::to_string(SecondsLeft(rewardedLength - shownFor_)) + " 秒");
  }
}

}  // namespace game
