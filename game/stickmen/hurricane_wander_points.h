#pragma once
// Where a hurricane with nobody to catch runs: the power-up spawn points. The power-up spawner
// sits above the stickmen, so it implements this and the stickmen find it through
// Scene::Single<HurricaneWanderPoints>().

namespace engine {
class GameObject;
}

namespace game {

class HurricaneWanderPoints {
 public:
  virtual ~HurricaneWanderPoints() = default;
  // The number of free spawn points: the wander draws its index below this.
  virtual int FreeSpawnPointCount() const = 0;
  // Entry `i` of every spawn point of the arena; none when out of range or gone.
  virtual engine::GameObject* SpawnPointAt(int i) const = 0;

 protected:
  HurricaneWanderPoints() = default;
  HurricaneWanderPoints(const HurricaneWanderPoints&) = default;
  HurricaneWanderPoints& operator=(const HurricaneWanderPoints&) = default;
};

}  // namespace game
