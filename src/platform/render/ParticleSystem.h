#pragma once
// Particles for explosions, fire, smoke, sparks and rings. Simulated on the CPU
// in scaled game time (a paused game freezes them), with or without a window.
//
// Emission: `rateOverTime` particles per second while playing, plus `bursts`
// ([time, count] pairs, seconds into each cycle of `duration`). Each particle
// gets a random lifetime, speed, size and spin from the [min, max] ranges, moves
// away from the emitter shape, falls with `gravityModifier` and slows with
// `drag`; its colour runs through `colorOverLifetime` (evenly spaced keys) and
// its size through `sizeOverLifetime` (multipliers at birth and death).

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Random.h"
#include "platform/core/TypeInfo.h"

namespace engine {

class ParticleSystem : public Component {
 public:
  enum class Shape { Point, Sphere, Hemisphere, Cone, Circle, Box };
  enum class Sprite { Soft, Spark, Smoke, Ring };
  // View: facing the camera; Horizontal: lying flat (rings); Velocity: stretched along the motion.
  enum class Alignment { View, Horizontal, Velocity };

  struct Particle {
    Vec3 position{0};  // world space, or the object's space when not `worldSpace`
    Vec3 velocity{0};
    float age = 0;
    float lifetime = 1;
    float size = 1;
    float rotation = 0;  // degrees
    float spin = 0;      // degrees per second
  };

  ~ParticleSystem() override;

  bool playOnAwake = true;
  bool looping = true;
  float duration = 5;
  float rateOverTime = 10;
  std::vector<Vec2> bursts;
  Vec2 lifetime{1, 1.5f};
  Vec2 speed{1, 2};
  Vec2 size{0.2f, 0.4f};
  Vec2 sizeOverLifetime{1, 1};
  Vec2 spin{0, 0};
  std::vector<Color> colorOverLifetime{{1, 1, 1, 1}, {1, 1, 1, 0}};
  float gravityModifier = 0;
  float drag = 0;
  Shape shape = Shape::Cone;
  float shapeRadius = 0.2f;
  float coneAngle = 25;  // degrees from the object's +Y
  Vec3 boxSize{1, 1, 1};
  bool worldSpace = true;
  int maxParticles = 1000;
  Sprite sprite = Sprite::Soft;
  Alignment alignment = Alignment::View;
  bool additive = true;  // glowing (fire, sparks); false blends (smoke)

  // Starts emitting from the beginning of a cycle.
  void play();
  // Stops emitting; living particles play out.
  void stop();
  // Removes every particle.
  void clear();
  // Emits `count` particles at once.
  void emit(int count);
  bool isEmitting() const { return emitting_; }
  // Emitting, or particles still alive.
  bool isPlaying() const { return emitting_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }

  // The colour at `t` in [0, 1] of a particle's life.
  Color colorAt(float t) const;
  // The size multiplier at `t` in [0, 1] of a particle's life.
  float sizeAt(float t) const;
  Vec3 worldPosition(const Particle& p) const;

  // Runs the simulation by `dt` seconds (the update hook passes the frame's scaled time).
  void simulate(float dt);

  void awake() override;
  void update() override;
  void onEnable() override;
  void onDisable() override;

  static void reflect(TypeBuilder<ParticleSystem>& t);

 private:
  void spawn();

  std::vector<Particle> particles_;
  Random random_;
  bool emitting_ = false;
  float cycleTime_ = 0;
  float emitDebt_ = 0;
  size_t nextBurst_ = 0;
};

}  // namespace engine
