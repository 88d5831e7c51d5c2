/*
 * Mirrors the hashed pair cache in partner lists: each pair is entered twice, once under either
 * proxy. Adding and removing go through the base class first, and the lists follow only if its
 * pair count changed. Removing a whole proxy or cleaning its pairs then walks that proxy's list
 * alone.
 */
#include "engine/physics/pair_cache.h"

#include <algorithm>

namespace engine {

btBroadphasePair* PairCache::addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) {
  const int before = getNumOverlappingPairs();
  btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(a, b);
  // The base also returns a pair that already existed, so only a grown count may link, or a
  // partner would be listed twice.
  if (pair && getNumOverlappingPairs() != before) Link(a, b);
  return pair;
}

void* PairCache::removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b,
                                       btDispatcher* dispatcher) {
  const int before = getNumOverlappingPairs();
  void* data = btHashedOverlappingPairCache::removeOverlappingPair(a, b, dispatcher);
  if (getNumOverlappingPairs() != before) Unlink(a, b);
  return data;
}

void PairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy,
                                                      btDispatcher* dispatcher) {
  auto it = partners_.find(proxy);
  if (it == partners_.end()) return;
  // Taken out before the loop, so only the partner's side is left to Drop.
  const std::vector<btBroadphaseProxy*> partners = std::move(it->second);
  partners_.erase(it);
  for (btBroadphaseProxy* other : partners) {
    btHashedOverlappingPairCache::removeOverlappingPair(proxy, other, dispatcher);
    Drop(other, proxy);
  }
}

void PairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  auto it = partners_.find(proxy);
  if (it == partners_.end()) return;
  for (btBroadphaseProxy* other : it->second) {
    // Cleaning frees the pair's algorithm but keeps the pair, so the list stays unchanged while
    // walked.
    if (btBroadphasePair* pair = findPair(proxy, other)) cleanOverlappingPair(*pair, dispatcher);
  }
}

const std::vector<btBroadphaseProxy*>* PairCache::PartnersOf(const btBroadphaseProxy* proxy) const {
  auto it = partners_.find(proxy);
  return it == partners_.end() ? nullptr : &it->second;
}

void PairCache::Link(btBroadphaseProxy* a, btBroadphaseProxy* b) {
  partners_[a].push_back(b);
  partners_[b].push_back(a);
}

void PairCache::Unlink(const btBroadphaseProxy* a, const btBroadphaseProxy* b) {
  Drop(a, b);
  Drop(b, a);
}

// Order is not kept: dropping x from {x, y, z} leaves {z, y}.
void PairCache::Drop(const btBroadphaseProxy* from, const btBroadphaseProxy* other) {
  auto it = partners_.find(from);
  if (it == partners_.end()) return;
  std::vector<btBroadphaseProxy*>& list = it->second;
  auto at = std::find(list.begin(), list.end(), other);
  if (at == list.end()) return;
  *at = list.back();
  list.pop_back();
}

}  // namespace engine
