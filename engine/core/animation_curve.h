#pragma once
#include <vector>

namespace engine {

// A curve through keys with in and out tangents (cubic Hermite between neighbours),
// evaluated clamped: before the first key it holds the first value, after the last the last.
class AnimationCurve {
 public:
  struct Key {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at the key
    float outTangent = 0;  // slope leaving the key
  };

  AnimationCurve() = default;
  // Keys are sorted by time.
  explicit AnimationCurve(std::vector<Key> keys);

  static AnimationCurve Constant(float t0, float t1, float value);
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // Smooth start and end (zero tangents).
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

  float Evaluate(float t) const;
  void AddKey(Key key);
  const std::vector<Key>& keys() const { return keys_; }
  bool empty() const { return keys_.empty(); }

 private:
  std::vector<Key> keys_;
};

}  // namespace engine
