#pragma once
// Private to engine/physics: Bullet's hashed pair cache, knowing each proxy's partners.
#include <btBulletCollisionCommon.h>

#include <unordered_map>
#include <vector>

namespace engine {

// Bullet finds the pairs of a proxy that leaves the broadphase (or changes shape) by walking
// every pair there is. Bodies come and go all the time in a crowd (a ragdoll that falls or gets
// up), so this cache keeps the partners of each proxy and visits only those.
class PairCache : public btHashedOverlappingPairCache {
 public:
  btBroadphasePair* addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) override;
  void* removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b,
                              btDispatcher* dispatcher) override;
  void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy,
                                             btDispatcher* dispatcher) override;
  void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;

  // For tests: the partners the cache holds for `proxy`.
  const std::vector<btBroadphaseProxy*>* PartnersOf(const btBroadphaseProxy* proxy) const;

 private:
  void Link(btBroadphaseProxy* a, btBroadphaseProxy* b);
  void Unlink(const btBroadphaseProxy* a, const btBroadphaseProxy* b);
  void Drop(const btBroadphaseProxy* from, const btBroadphaseProxy* other);

  // Looked up, never walked, so the pointer keys keep runs repeatable.
  std::unordered_map<const btBroadphaseProxy*, std::vector<btBroadphaseProxy*>> partners_;
};

}  // namespace engine
