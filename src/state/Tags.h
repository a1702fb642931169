#pragma once
// The names the game's components and its content agree on: object tags, and
// the parameters of the animator graphs under content/animators/. A component
// compares or sets these, never a string literal of its own.

#include <string>

// Object tags (a scene file sets them by the same text).
namespace Tags {
inline constexpr const char* Untagged = "Untagged";
inline constexpr const char* Player = "Player";  // the hero, and a car while the hero drives it
inline constexpr const char* MainCamera = "MainCamera";
inline constexpr const char* GameController = "GameController";
inline constexpr const char* Music = "Music";
inline constexpr const char* Traffic = "Traffic";
inline constexpr const char* Moveable = "Moveable";
inline constexpr const char* Pedestrian = "ped";
inline constexpr const char* Enemy = "Enemy";
inline constexpr const char* Enemy2 = "Enemy2";
inline constexpr const char* Weapon = "Weapon";
inline constexpr const char* Punch = "punch";  // the hero's fist trigger
inline constexpr const char* Water = "Water";
inline constexpr const char* Fire = "Fire";  // a fire's particle system, which burns enemies
// Mission destinations, by role.
inline constexpr const char* Finish = "Finish";
inline constexpr const char* PickUp = "Start";  // the injured civilian's pick-up
inline constexpr const char* Heli = "Heli";
inline constexpr const char* Basket = "basket";
inline constexpr const char* Sno = "sno";
inline constexpr const char* FireStation = "fire";  // the start of the burning building's scene
// Rammed vehicles and hazards.
inline constexpr const char* Vehicle = "Vehicle";
inline constexpr const char* PlayerCar = "playerCar";
inline constexpr const char* Home = "Home";
inline constexpr const char* Obstacle = "obstacle";
inline constexpr const char* End = "End";
inline constexpr const char* Pole = "pole";
inline constexpr const char* Ground = "ground";

// What the black-hole power can seize: the aim test offers the power button on these alone.
inline bool seizable(const std::string& tag) {
  return tag == Moveable || tag == Traffic || tag == Pedestrian || tag == Enemy || tag == Enemy2;
}
}  // namespace Tags

// Animator parameters, by the graph that declares them.
namespace AnimatorParams {
// "Hero"
inline constexpr const char* Speed = "speed";
inline constexpr const char* IsSprinting = "isSprinting";
inline constexpr const char* IsFlying = "isFlying";
inline constexpr const char* IsDriving = "isDriving";
inline constexpr const char* Punch = "punch";
inline constexpr const char* IsPatient = "isPatient";
inline constexpr const char* IsPatient2 = "isPatient2";
inline constexpr const char* Attack1 = "Attack1";
inline constexpr const char* Attack2 = "Attack2";
inline constexpr const char* Attack3 = "Attack3";
// "Hero", "MeleeEnemy", "GunnerEnemy", "Walker"
inline constexpr const char* IsDead = "isDead";
// The get-up of every ragdolled character.
inline constexpr const char* StandUpFromBack = "StandUpFromBack";
inline constexpr const char* StandUpFromBelly = "StandUpFromBelly";
// "MeleeEnemy", "GunnerEnemy"
inline constexpr const char* PlayerDetected = "playerDetected";
inline constexpr const char* IsClose = "isClose";
inline constexpr const char* IsHit = "isHit";
inline constexpr const char* IsLoco = "isLoco";
// "GunnerEnemy"
inline constexpr const char* IsAttacked = "isAttacked";
// "Walker"
inline constexpr const char* IsIdle = "isIdle";
inline constexpr const char* IsWalking = "isWalking";
// "ScreenFader"
inline constexpr const char* Start = "start";
inline constexpr const char* Resume = "resume";
// "Dialog"
inline constexpr const char* Complete = "complete";
// "Basket": a scripted scene's "basket" object.
inline constexpr const char* Hit = "hit";
// "GarbageTruck"
inline constexpr const char* IsPick = "isPick";
inline constexpr const char* IsDrop = "isDrop";
// "SwingPole"
inline constexpr const char* GoBack = "goBack";
inline constexpr const char* GoUp = "goUp";
}  // namespace AnimatorParams
