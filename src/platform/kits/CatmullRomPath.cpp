/*
 * Turns a list of points into a smooth curve that can be read by distance travelled. build drops
 * repeated points, stores each segment's control points and knots, then walks the curve in small
 * steps to fill a table of running lengths. A query goes through normalise, which brings the
 * distance into range, locate, which finds segment and parameter in the table, and evaluate, which
 * computes the point. The queries rely on build having filled all three vectors.
 */
#include "platform/kits/CatmullRomPath.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int kSamples = 16;  // arc-length samples per segment
constexpr float kSamePoint = 1e-5f;

// Centripetal knot spacing; never zero, so equal points cannot divide by zero.
float knot(const Vec3& a, const Vec3& b) {
  return std::max(std::sqrt(glm::distance(a, b)), 1e-4f);
}

// Gives a at knot ta and b at tb, and extends the same line when t lies outside them, as evaluate
// needs. ta and tb must differ.
Vec3 lerpKnots(const Vec3& a, const Vec3& b, float ta, float tb, float t) {
  return a * ((tb - t) / (tb - ta)) + b * ((t - ta) / (tb - ta));
}

}  // namespace

bool CatmullRomPath::build(const std::vector<Vec3>& points, bool closed) {
  points_.clear();
  segments_.clear();
  lengths_.clear();
  closed_ = closed;
  for (const Vec3& p : points)
    if (points_.empty() || glm::distance(points_.back(), p) > kSamePoint) points_.push_back(p);
  // The closing segment already leads back to the first point, so a repeat of it at the end would
  // add a segment of almost no length.
  if (closed_ && points_.size() > 2 && glm::distance(points_.front(), points_.back()) <= kSamePoint)
    points_.pop_back();
  if (points_.size() < 2) {
    points_.clear();
    return false;
  }
  // All segments must exist before the sampling below, because evaluate reads them.
  for (int s = 0; s < segmentCount(); ++s) {
    Segment g{control(s - 1), control(s), control(s + 1), control(s + 2), 0, 0, 0};
    g.t1 = knot(g.p0, g.p1);
    g.t2 = g.t1 + knot(g.p1, g.p2);
    g.t3 = g.t2 + knot(g.p2, g.p3);
    segments_.push_back(g);
  }
  // Holds one entry more than there are samples: 2 segments give 2 * 16 + 1 = 33.
  lengths_.push_back(0);
  for (int s = 0; s < segmentCount(); ++s) {
    Vec3 previous = evaluate(s, 0);
    for (int k = 1; k <= kSamples; ++k) {
      const Vec3 p = evaluate(s, static_cast<float>(k) / kSamples);
      lengths_.push_back(lengths_.back() + glm::distance(previous, p));
      previous = p;
    }
  }
  return true;
}

int CatmullRomPath::segmentCount() const {
  const int n = static_cast<int>(points_.size());
  return closed_ ? n : n - 1;
}

// Point i of the control polygon; open ends are mirrored so the curve starts
// and ends on the first and last points, heading along the path.
Vec3 CatmullRomPath::control(int i) const {
  const int n = static_cast<int>(points_.size());
  // The second modulo handles negative indices: with n = 4, i = -1 gives -1, then 3.
  if (closed_) return points_[((i % n) + n) % n];
  if (i < 0) return points_[0] * 2.0f - points_[1];
  if (i >= n) return points_[n - 1] * 2.0f - points_[n - 2];
  return points_[i];
}

// Barry and Goldman's pyramidal form of the centripetal Catmull-Rom segment.
Vec3 CatmullRomPath::evaluate(int segment, float t) const {
  const auto& [p0, p1, p2, p3, t1, t2, t3] = segments_[static_cast<size_t>(segment)];
  const float t0 = 0;
  // The curve runs only between the middle knots, so t = 0 gives p1 and t = 1 gives p2.
  const float u = t1 + (t2 - t1) * t;
  const Vec3 a1 = lerpKnots(p0, p1, t0, t1, u), a2 = lerpKnots(p1, p2, t1, t2, u),
             a3 = lerpKnots(p2, p3, t2, t3, u);
  const Vec3 b1 = lerpKnots(a1, a2, t0, t2, u), b2 = lerpKnots(a2, a3, t1, t3, u);
  return lerpKnots(b1, b2, t1, t2, u);
}

float CatmullRomPath::normalise(float distance) const {
  const float total = length();
  if (total <= 0) return 0;
  if (closed_) {
    // fmod keeps the sign: -1 on a loop of 10 gives -1, then 9.
    const float d = std::fmod(distance, total);
    return d < 0 ? d + total : d;
  }
  return std::clamp(distance, 0.0f, total);
}

void CatmullRomPath::locate(float distance, int& segment, float& t) const {
  // Finds the last sample at or below the distance. At the full length the clamp picks the last
  // interval, with within = 1. Sample 37 and within 0.5 give segment 2 and t = 5.5 / 16.
  const auto it = std::upper_bound(lengths_.begin(), lengths_.end(), distance);
  const int sample = std::clamp(static_cast<int>(it - lengths_.begin()) - 1, 0,
                                static_cast<int>(lengths_.size()) - 2);
  const float span = lengths_[sample + 1] - lengths_[sample];
  const float within = span > 0 ? (distance - lengths_[sample]) / span : 0.0f;
  segment = sample / kSamples;
  t = (static_cast<float>(sample % kSamples) + std::clamp(within, 0.0f, 1.0f)) / kSamples;
}

Vec3 CatmullRomPath::pointAt(float distance) const {
  if (points_.empty()) return Vec3(0);
  int segment = 0;
  float t = 0;
  locate(normalise(distance), segment, t);
  return evaluate(segment, t);
}

Vec3 CatmullRomPath::tangentAt(float distance) const {
  if (points_.empty()) return kForward;
  // The step shrinks on short curves: a length of 2 gives 0.02, and from 5 upwards it stays 0.05.
  const float step = std::min(0.05f, length() * 0.01f);
  float ahead = distance + step, behind = distance - step;
  if (!closed_) {  // one-sided at the ends
    ahead = std::min(ahead, length());
    behind = std::max(behind, 0.0f);
  }
  const Vec3 d = pointAt(ahead) - pointAt(behind);
  const float len = glm::length(d);
  return len > 0 ? d / len : kForward;
}

}  // namespace engine
