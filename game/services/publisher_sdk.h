#pragma once
#include <optional>
#include <string>

#include "game/services/remote_game_config.h"

namespace game {

// The publisher's service: level and custom events, and the remote game configuration.
// Advertisements join this interface with the ad places.
class PublisherSdk {
 public:
  virtual ~PublisherSdk() = default;
  // False for a short while after start; events sent before then are dropped by the service,
  // so callers that must be heard retry.
  virtual bool IsInitialized() const = 0;
  virtual void LevelStarted(int level) = 0;
  virtual void LevelCompleted(int level, int score) = 0;
  virtual void LevelFailed(int level, int score) = 0;
  // A level is reported as chunks, one per item the player's team delivers.
  virtual void ChunkStarted(const std::string& name, int number) = 0;
  virtual void ChunkCompleted() = 0;
  virtual void ChunkFailed() = 0;
  virtual void CustomEvent(const std::string& name, std::optional<float> value) = 0;
  // Money the player received: the amount, the balance after it and why.
  virtual void HardCurrencyIncome(int amount, int balance, const std::string& reason) = 0;
  virtual const RemoteGameConfig& GameConfig() const = 0;
};

}  // namespace game
