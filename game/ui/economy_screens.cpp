/*
 * Builds the money bars, the upgrade tab and the rewarded offer from plain objects, fills in their
 * components' fields and connects the presses. Captions and coins go into bars and stat buttons,
 * which one entry function hangs on the canvas or the start tab and records in GameUI. Siblings
 * are added back to front, so the order of calls decides what covers what. Presses are handed on
 * to UI_UpgradeTab or PowerUpRewardedManager; nothing is bought or granted here.
 */
#include "game/ui/economy_screens.h"

#include <string>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "game/core/game_data.h"
#include "game/feedback/audio_manager.h"
#include "game/powerups/power_up_rewarded_manager.h"
#include "game/ui/canvas_parts.h"
#include "game/ui/game_ui.h"
#include "game/ui/money_bar.h"
#include "game/ui/money_ui.h"
#include "game/ui/ui_power_up_rewarded_button_helper.h"
#include "game/ui/ui_power_ups_rewarded.h"
#include "game/ui/ui_upgrade_tab.h"
#include "game/ui/upgrade_button.h"
#include "game/ui/upgrade_flash.h"

namespace game {

using engine::GameObject;
using engine::Vec2;
using engine::Vec4;

namespace {

const Vec4 kBadge{0.08f, 0.12f, 0.22f, 0.55f};
const Vec4 kWhite{1, 1, 1, 1};
const Vec4 kGold{1, 0.80f, 0.18f, 1};
const Vec4 kGo{0.26f, 0.78f, 0.36f, 1};
const Vec4 kShort{0.55f, 0.58f, 0.64f, 1};
const Vec4 kAd{0.98f, 0.62f, 0.10f, 1};
const Vec4 kShadow{0, 0, 0, 0.45f};

// The closing 4 is the outline width, which keeps light letters readable over the arena.
engine::Text* Caption(CanvasParts& b, GameObject* parent, const char* name, Vec2 anchor, Vec2 at,
                      Vec2 size, std::string text, float font, const Vec4& color = kWhite) {
  return b.Label(b.Placed(name, parent, anchor, at, size), std::move(text), font, color, 4);
}

// A coin: a gold disc with a darker rim.
void Coin(CanvasParts& b, GameObject* parent, Vec2 anchor, Vec2 at, float size) {
  GameObject* rim = b.Placed("Coin", parent, anchor, at, {size, size});
  b.Fill(rim, {0.78f, 0.52f, 0.05f, 1}, 0, false)->shape = engine::OverlayShape::Circle;
  // The face spans 0.78 of the rim: a coin of 64 gets a face of about 50, leaving some 7 units of
  // rim all round.
  GameObject* face = b.Placed("Face", rim, {0.5f, 0.5f}, {0, 0}, {size * 0.78f, size * 0.78f});
  b.Fill(face, kGold, 0, false)->shape = engine::OverlayShape::Circle;
}

// Both bars are built at this same spot, so they would overlap if shown together; each starts
// hidden.
MoneyBar* Bar(CanvasParts& b, GameObject* parent, const char* name) {
  // Under the level's badge at the top edge's middle, clear of both score corners.
  GameObject* o = b.Placed(name, parent, {0.5f, 1}, {0, -140}, {330, 92});
  b.Fill(o, kBadge, 46, false);
  Coin(b, o, {0, 0.5f}, {52, 0}, 64);
  auto* bar = o->AddComponent<MoneyBar>();
  engine::Text* amount = Caption(b, o, "Amount", {0, 0.5f}, {130, 0}, {190, 80}, "0", 64);
  amount->alignment = engine::TextAlign::Left;
  bar->moneyAmount = amount;
  o->SetActive(false);
  return bar;
}

// One stat's button: what it raises and its level, and at its foot the price, or the
// advertisement's word instead; green while the money pays, grey when it is short.
UpgradeButton* StatButton(CanvasParts& b, GameObject* tab, const char* name, float edge,
                          const char* stat, const char* icon, UpgradeType type,
                          const std::string& place, UI_UpgradeTab* owner) {
  // On the screen's side edges, framing the arena, clear of the slingshot and the start button.
  const float inward = edge < 0.5f ? 24.0f : -24.0f;
  // Edge 0 is shifted by +24 and edge 1 by -24, so both buttons move in from their side by the
  // same distance.
  GameObject* o = b.Placed(name, tab, {edge, 0.47f}, {inward, 0}, {260, 320});
  auto* button = o->AddComponent<UpgradeButton>();
  button->UpgradeType = type;
  button->rewardedPlace = place;
  button->animator = o->AddComponent<engine::Animator>();
  // The three looks fill the whole button and are added before the icon and texts, which therefore
  // stay visible over whichever look is on. Each look takes presses, as the button's own object
  // has no image to catch them.
  auto look = [&](const char* lookName, const Vec4& color) {
    GameObject* l = b.Stretched(lookName, o);
    b.Fill(l, color, 44, true);
    return l;
  };
  button->canUpgrade = look("CanUpgrade", kGo);
  button->cannotUpgrade = look("CannotUpgrade", kShort);
  // The advertisement's label is a child of this look, so it comes and goes with it; the price is
  // a separate object and has to be switched by itself.
  button->adUpgrade = look("AdUpgrade", kAd);
  // Rows hang from the top edge down.
  Caption(b, button->adUpgrade.get(), "AdLabel", {0.5f, 0}, {0, 20}, {240, 64}, "看广告", 50);
  // Each row starts where the one above ends: 12 + 110 = 122, then 122 + 56 = 178. Changing a
  // row's height means moving the rows below it.
  Caption(b, o, "Icon", {0.5f, 1}, {0, -12}, {200, 110}, icon, 96);
  Caption(b, o, "Stat", {0.5f, 1}, {0, -122}, {240, 56}, stat, 48);
  button->upgradeLevel = Caption(b, o, "Level", {0.5f, 1}, {0, -178}, {240, 48}, "", 40);
  // One parent for the coin and both price texts, so a single switch hides them together.
  GameObject* price = b.Placed("Price", o, {0.5f, 0}, {0, 18}, {240, 68});
  Coin(b, price, {0, 0.5f}, {24, 0}, 52);
  // Added before the price text so that it lies behind it, 4 units right and 4 down. It is a text
  // of its own, so a new price must be written to both.
  engine::Text* shadow =
      b.Label(b.Placed("PriceShadow", price, {1, 0.5f}, {-8, -4}, {140, 64}), "", 56, kShadow);
  shadow->alignment = engine::TextAlign::Left;
  button->priceTxtSh = shadow;
  engine::Text* text = Caption(b, price, "PriceText", {1, 0.5f}, {-12, 0}, {140, 64}, "", 56);
  text->alignment = engine::TextAlign::Left;
  button->priceTxt = text;
  button->price = price;
  // The flash of a done upgrade: switched off and on again, it plays once more.
  GameObject* flash = b.Stretched("UpgradeFlash", o);
  // The flash covers the button but lets presses through, so it can't block the next tap.
  flash->AddComponent<UpgradeFlash>()->image = b.Fill(flash, {1, 1, 1, 0.6f}, 44, false);
  flash->SetActive(false);
  button->upgradeAnimObject = flash;
  // The handler holds Refs and checks them at each press, so a button or tab that is gone leaves
  // only the tap sound. That sound comes first, whatever the tab then decides.
  o->AddComponent<engine::Button>()->onClick.Connect(
      [self = engine::Ref<UpgradeButton>(button), owner = engine::Ref<UI_UpgradeTab>(owner)] {
        if (AudioManager* audio = AudioManager::Instance()) audio->Tap();
        if (UpgradeButton* btn = self.get()) {
          if (UI_UpgradeTab* t = owner.get()) t->UpgradeButtonPressed(btn);
        }
      });
  return button;
}

UI_UpgradeTab* UpgradeTab(CanvasParts& b, GameObject* startTab) {
  GameObject* holder = b.Stretched("UpgradeTab", startTab ? startTab : nullptr);
  auto* tab = holder->AddComponent<UI_UpgradeTab>();
  // The component sits on the holder and only this child is its tab, so hiding the tab leaves the
  // component's own object active.
  GameObject* shown = b.Stretched("Tab", holder);
  tab->upgradeTab = shown;
  tab->attackUpgradeButton = StatButton(b, shown, "AttackUpgradeButton", 0, "攻击", "攻",
                                        UpgradeType::Attack, "ad_rewarded_upgrade_attack", tab);
  tab->healthUpgradeButton = StatButton(b, shown, "HealthUpgradeButton", 1, "生命", "血",
                                        UpgradeType::Health, "ad_rewarded_upgrade_health", tab);
  return tab;
}

// Hands back the component as its result and the button's animator through `animator`, which is
// written unchecked and must not be null.
UI_PowerUpsRewarded* Offer(CanvasParts& b, GameObject* canvas, engine::Animator** animator) {
  GameObject* holder = b.Stretched("PowerUpsRewarded", canvas);
  auto* offer = holder->AddComponent<UI_PowerUpsRewarded>();
  GameObject* tab = b.Stretched("Tab", holder);
  offer->rewardedTab = tab;
  // Over the left edge at mid height: away from the slingshot's pull and the score corners.
  GameObject* button = b.Placed("RewardedButton", tab, {0, 0.58f}, {150, 0}, {240, 240});
  offer->rewardedButton = button;
  *animator = button->AddComponent<engine::Animator>();
  offer->buttonAnimator = *animator;
  button->AddComponent<UI_PowerUpRewardedButtonHelper>();
  GameObject* timer = b.Stretched("Timer", button);
  // A full white disc of 240 under a face of 204, so only a rim 18 units wide shows; the radial
  // fill lets that rim be drawn as a partial arc.
  engine::Image* ring = b.Fill(timer, kWhite, 0, false);
  ring->shape = engine::OverlayShape::Circle;
  ring->fillMethod = engine::FillMethod::Radial360;
  offer->rewardedTimer = timer;
  offer->rewardedTimerImages.emplace_back(ring);
  GameObject* face = b.Placed("Face", button, {0.5f, 0.5f}, {0, 0}, {204, 204});
  engine::Image* disc = b.Fill(face, kAd, 0, true);
  disc->shape = engine::OverlayShape::Circle;
  // Each picture: the power-up's sign large, its name under it.
  auto picture = [&](const char* name, const char* sign, const char* word) {
    GameObject* p = b.Stretched(name, face);
    Caption(b, p, "Sign", {0.5f, 0.5f}, {0, 24}, {180, 100}, sign, 92);
    Caption(b, p, "Word", {0.5f, 0.5f}, {0, -50}, {190, 50}, word, 42);
    p->SetActive(false);
    return p;
  };
  // All five pictures share the face's centre and start hidden, so one has to be switched on, and
  // the previous one off, for each offer.
  offer->rewardedGrowUpImage = picture("GrowUpImage", "大", "变大");
  offer->rewardedClonesImage = picture("ClonesImage", "×3", "分身");
  offer->rewardedWeaponImage = picture("WeaponImage", "剑", "武器");
  offer->rewardedBombImage = picture("BombImage", "炸", "炸弹");
  offer->rewardedReviveImage = picture("ReviveImage", "+", "复活");
  GameObject* badge = b.Placed("AdBadge", button, {0.5f, 0}, {0, -10}, {150, 54});
  b.Fill(badge, {0.08f, 0.12f, 0.22f, 0.85f}, 27, false);
  Caption(b, badge, "Label", {0.5f, 0.5f}, {0, 0}, {140, 46}, "看广告", 36);
  // Nothing is captured: the managers are looked up at each press, and a missing one skips its
  // step.
  button->AddComponent<engine::Button>()->onClick.Connect([] {
    if (AudioManager* audio = AudioManager::Instance()) audio->Tap();
    GameData* data = GameData::Instance();
    if (PowerUpRewardedManager* m = data ? data->PowerUpRewardedManager.get() : nullptr)
      m->RewardedPUButtonPressed();
  });
  tab->SetActive(false);
  return offer;
}

}  // namespace

// Needs the start screen's tab to exist already, and runs before the end screens are built so that
// they cover the bars and the offer.
EconomyAnimators BuildEconomyScreens(CanvasParts& parts, GameObject* canvas, GameObject* startTab,
                                     GameUI& ui) {
  EconomyAnimators out;
  GameObject* bars = parts.Stretched("MoneyUI", canvas);
  auto* money = bars->AddComponent<MoneyUI>();
  money->MoneyBarGeneral = Bar(parts, bars, "MoneyBarGeneral");
  money->MoneyBarEarned = Bar(parts, bars, "MoneyBarEarned");
  ui.MoneyUI = money;
  UI_UpgradeTab* tab = UpgradeTab(parts, startTab);
  tab->Activate(false);
  ui.UpgradeTab = tab;
  // Read only after UpgradeTab has returned, since the stat buttons and their animators are
  // created there.
  out.attackButton = tab->attackUpgradeButton->animator.get();
  out.healthButton = tab->healthUpgradeButton->animator.get();
  ui.PowerUpsRewardedUI = Offer(parts, canvas, &out.offerButton);
  return out;
}

}  // namespace game
