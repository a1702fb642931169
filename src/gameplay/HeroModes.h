#pragma once
// The hero's modes, for the gameplay controller: into and out of a car through
// the screen fade, the take-off, the sprint effect, the punch, carrying the
// patient and the movement stick. Each operation is registered on the controller
// under its own fixed name (reflectOn); the state is the controller's fields, so
// delayed steps are scheduled on the controller by the same names.

#include "platform/anim/Animator.h"

class GamePlayManager;
namespace engine {
template <class T>
class TypeBuilder;
}

class HeroModes {
 public:
  explicit HeroModes(GamePlayManager& gpm) : gpm_(gpm) {}

  // The operations below, as the controller's.
  static void reflectOn(engine::TypeBuilder<GamePlayManager>& t);

  void enterCarCheck();
  void enterCar();
  void exitCarCheck();
  void exitCar();
  void toggleFlying();
  void startFlying();
  void toggleSprint(bool val);
  void togglePunch(bool val);
  void resetPunch();
  void togglePatient(bool val);
  void toggleJoystick(bool val);

  // Every frame, first: the hero rises while taking off.
  void liftDuringTakeOff();
  // Every frame, last: the stick's state drives the hero's carrying pose.
  void updateStickParameter();
  // The speed lines only while sprinting is chosen.
  void applySpeedEffectRule();

 private:
  engine::Animator* animator() const;

  GamePlayManager& gpm_;
};
