#pragma once
#include <functional>
#include <string>

namespace game {

// Something that can put an advertisement in front of the player: the local publisher shows
// its advertisements through it. The game's screens implement it on their canvas.
class AdScreen {
 public:
  virtual ~AdScreen() = default;
  // The strip along the bottom edge, from now on while play runs.
  virtual void ShowBanner() = 0;
  // Full screen; `closed` runs once when it goes, by itself or by the player.
  virtual void ShowInterstitial(const std::string& placement, std::function<void()> closed) = 0;
  // Full screen with a countdown; `closed` runs once with true when the countdown ran out,
  // false when the player closed it first.
  virtual void ShowRewarded(const std::string& placement, std::function<void(bool)> closed) = 0;
  // A full-screen advertisement is up.
  virtual bool IsShowing() const = 0;
};

}  // namespace game
