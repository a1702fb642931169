#pragma once
// Moves its object along a smooth curve through a path of points at a constant
// speed, turning it along the curve. The path is a list of objects (their
// positions when the move starts); when that is empty, a shared `PathPoints`;
// else a list of world points. The move begins at point `startIndex` of the
// path, which counts round from there (so movers sharing a loop are spread on it).
//   startMove: from the first point; pause: holds until resume (no time limit);
//   resume: goes on from where it paused; stop: ends the move where it is
//   (resume does nothing after it; startMove begins again).
// A disabled mover holds too, and goes on when enabled again. Runs on scaled time.
// On an object with a Rigidbody it moves in the fixed step, as the physics does, so
// each step the body moves the same way and what it pushes is pushed alike at any
// frame rate; else every frame, for smooth motion on screen.

#include <vector>

#include "platform/core/TypeInfo.h"
#include "platform/kits/CatmullRomPath.h"
#include "platform/kits/PathPoints.h"

namespace engine {

class SplinePathMover : public Component {
 public:
  std::vector<Ref<SceneObject>> waypoints;
  Ref<PathPoints> path;      // used when `waypoints` is empty
  std::vector<Vec3> points;  // used when both are empty
  int startIndex = 0;        // the path's point to start from
  float speed = 5.0f;        // units per second along the curve
  bool loop = false;         // a closed curve travelled for ever; else stop at the end
  bool orientToPath = true;  // face the direction of travel
  bool moveOnStart = true;   // startMove when the component starts

  // Puts the object on the first point and sets off.
  void startMove();
  void pause();
  void resume();
  void stop();
  // Started, not stopped and not at the end of an open path (paused or not).
  bool isMoving() const { return moving_; }
  bool isPaused() const { return moving_ && paused_; }
  // True once an open path has been travelled to its end.
  bool reachedEnd() const { return reachedEnd_; }
  float distanceTravelled() const { return distance_; }
  float pathLength() const { return path_.length(); }
  // How many points the path has now (objects, shared points or own points).
  size_t pointCount() const;

  void start() override;
  void update() override;
  void fixedUpdate() override;

  static void reflect(TypeBuilder<SplinePathMover>& t);

 private:
  // Builds the curve from the fields; false (and a content error) when unusable.
  bool buildPath();
  void place();
  bool movesWithPhysics() const;
  void advance(float seconds);

  CatmullRomPath path_;
  float distance_ = 0;
  bool moving_ = false;
  bool paused_ = false;
  bool reachedEnd_ = false;
};

}  // namespace engine
