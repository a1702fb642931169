#pragma once
// A smooth curve through a list of points (centripetal Catmull-Rom, so uneven
// spacing neither overshoots nor loops), open or closed, measured by arc length
// so that a mover can travel it at a constant speed.

#include <vector>

#include "platform/core/Math.h"

namespace engine {

class CatmullRomPath {
 public:
  // Through `points` in order; `closed` joins the last point back to the first.
  // Repeated neighbouring points count once. False when fewer than 2 remain.
  bool build(const std::vector<Vec3>& points, bool closed);

  float length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }
  bool closed() const { return closed_; }
  // The point `distance` along the curve: clamped to the ends when open,
  // wrapped around when closed.
  Vec3 pointAt(float distance) const;
  // Unit direction of travel at `distance`.
  Vec3 tangentAt(float distance) const;

 private:
  int segmentCount() const;
  Vec3 control(int i) const;
  Vec3 evaluate(int segment, float t) const;
  // A segment's four control points and its knots (t0 is 0), worked out once: movers evaluate
  // their paths every step.
  struct Segment {
    Vec3 p0, p1, p2, p3;
    float t1, t2, t3;
  };
  // Segment and parameter at an arc length already clamped or wrapped.
  void locate(float distance, int& segment, float& t) const;
  float normalise(float distance) const;

  std::vector<Vec3> points_;
  std::vector<Segment> segments_;
  bool closed_ = false;
  std::vector<float> lengths_;  // arc length at each sample, kSamples per segment
};

}  // namespace engine
