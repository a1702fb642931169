/*
 * Emits and moves particles on the CPU, one simulate() step per update. A step first ages, moves
 * and removes the particles already alive, then, while emitting, spawns what the bursts and the
 * steady rate owe, so a new particle first moves in the next step. play() resets the cycle time,
 * the fractional debt and the burst index that simulate() advances. spawn() fixes a particle's
 * random values at birth, whereas colour and size over its life are computed on request from a
 * life fraction.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <functional>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/InstanceList.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;

float between(Random& r, Vec2 range) {
  // The ends may be given in either order: {2, 1} draws from 1 to 2.
  return r.range(std::min(range.x, range.y), std::max(range.x, range.y));
}

Vec3 randomInUnitSphere(Random& r) {
  // Points of the cube outside the unit ball are redrawn, which keeps the density even in all
  // directions. Vectors close to zero are redrawn too, because spawn() normalizes the result.
  for (;;) {
    const Vec3 v{r.range(-1.0f, 1.0f), r.range(-1.0f, 1.0f), r.range(-1.0f, 1.0f)};
    if (glm::dot(v, v) <= 1 && glm::dot(v, v) > 1e-6f) return v;
  }
}

Color lerp(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

}  // namespace

ParticleSystem::~ParticleSystem() {
  InstanceList<ParticleSystem>::remove(this);
}

void ParticleSystem::reflect(TypeBuilder<ParticleSystem>& t) {
  t.field("playOnAwake", &ParticleSystem::playOnAwake)
      .field("looping", &ParticleSystem::looping)
      .field("duration", &ParticleSystem::duration)
      .field("rateOverTime", &ParticleSystem::rateOverTime)
      .field("bursts", &ParticleSystem::bursts)
      .field("lifetime", &ParticleSystem::lifetime)
      .field("speed", &ParticleSystem::speed)
      .field("size", &ParticleSystem::size)
      .field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
      .field("spin", &ParticleSystem::spin)
      .field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
      .field("gravityModifier", &ParticleSystem::gravityModifier)
      .field("drag", &ParticleSystem::drag)
      .enumField("shape", &ParticleSystem::shape,
                 {"Point", "Sphere", "Hemisphere", "Cone", "Circle", "Box"})
      .field("shapeRadius", &ParticleSystem::shapeRadius)
      .field("coneAngle", &ParticleSystem::coneAngle)
      .field("boxSize", &ParticleSystem::boxSize)
      .field("worldSpace", &ParticleSystem::worldSpace)
      .field("maxParticles", &ParticleSystem::maxParticles)
      .enumField("sprite", &ParticleSystem::sprite, {"Soft", "Spark", "Smoke", "Ring"})
      .enumField("alignment", &ParticleSystem::alignment, {"View", "Horizontal", "Velocity"})
      .field("additive", &ParticleSystem::additive)
      .op("play", &ParticleSystem::play)
      .op("stop", &ParticleSystem::stop)
      .op("clear", &ParticleSystem::clear)
      .op("emit", &ParticleSystem::emit)
      .op("isPlaying", &ParticleSystem::isPlaying)
      .op("particleCount", &ParticleSystem::particleCount);
}

void ParticleSystem::awake() {
  // Each system draws from its own sequence, so effects never shift the game's
  // random numbers and a run repeats for a seed.
  random_.reseed(engine().options().seed * 0x9E3779B97F4A7C15ull ^
                 std::hash<std::string>{}(object().path()));
  if (playOnAwake) play();
}

void ParticleSystem::onEnable() {
  InstanceList<ParticleSystem>::add(this);
}
void ParticleSystem::onDisable() {
  InstanceList<ParticleSystem>::remove(this);
}

void ParticleSystem::update() {
  simulate(engine().clock().deltaTime());
}

void ParticleSystem::play() {
  emitting_ = true;
  cycleTime_ = 0;
  emitDebt_ = 0;
  nextBurst_ = 0;
  // simulate() walks the bursts with a single index and stops at the first one not yet due, so
  // they must be in time order. Bursts changed while playing are not sorted until the next play().
  std::sort(bursts.begin(), bursts.end(), [](Vec2 a, Vec2 b) { return a.x < b.x; });
}

void ParticleSystem::stop() {
  emitting_ = false;
}

void ParticleSystem::clear() {
  particles_.clear();
}

void ParticleSystem::emit(int count) {
  for (int i = 0; i < count; ++i) spawn();
}

void ParticleSystem::simulate(float dt) {
  if (dt <= 0) return;
  const Vec3 gravity{0, -kGravity * gravityModifier, 0};
  // Clamped because a large step would otherwise reverse the motion: drag 5 with dt 0.3 gives 1 -
  // 1.5 = -0.5, which becomes 0 and stops the particle.
  const float damping = std::max(0.0f, 1 - drag * dt);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity = (p.velocity + gravity * dt) * damping;
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (!emitting_) return;
  const float end = cycleTime_ + dt;
  // A long step can fire several bursts. The step's end is included, so a burst at time 0 fires in
  // the first step after play().
  while (nextBurst_ < bursts.size() && bursts[nextBurst_].x <= end)
    emit(static_cast<int>(bursts[nextBurst_++].y));
  // Carries fractions of a particle between steps. At 10 per second and dt 0.016 each step adds
  // 0.16, so the seventh step reaches 1.12, emits one and keeps 0.12.
  emitDebt_ += std::max(0.0f, rateOverTime) * dt;
  const int due = static_cast<int>(emitDebt_);
  emitDebt_ -= static_cast<float>(due);
  emit(due);
  cycleTime_ = end;
  if (cycleTime_ >= duration) {
    if (looping && duration > 0) {
      // Keeps the overshoot so cycles do not drift: with duration 5, an end of 5.01 continues at
      // 0.01. The test for a positive duration keeps fmod from dividing by zero; a zero duration
      // emits for one step and ends.
      cycleTime_ = std::fmod(cycleTime_, duration);
      nextBurst_ = 0;
    } else {
      emitting_ = false;
    }
  }
}

void ParticleSystem::spawn() {
  // Particles over the limit are dropped, not postponed, since simulate() has already taken them
  // off the debt.
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  Particle p;
  Vec3 position{0};
  Vec3 direction{0, 1, 0};
  switch (shape) {
    case Shape::Point:
      direction = glm::normalize(randomInUnitSphere(random_));
      break;
    case Shape::Sphere:
    case Shape::Hemisphere: {
      Vec3 v = randomInUnitSphere(random_);
      // Folds the lower half of the ball onto the upper one.
      if (shape == Shape::Hemisphere) v.y = std::abs(v.y);
      position = v * shapeRadius;
      direction = glm::normalize(v);
      break;
    }
    case Shape::Cone: {
      const float a = random_.range(0.0f, 6.2831853f);
      // The square root spreads points evenly over the base disc, whose area grows with the radius
      // squared: a value of 0.25 gives half the radius.
      const float r = std::sqrt(random_.value());
      position = Vec3(std::cos(a) * r, 0, std::sin(a) * r) * shapeRadius;
      // The tilt grows from the axis to the rim: with coneAngle 25, a particle at half the radius
      // leaves at 12.5 degrees and one at the centre goes straight up.
      const float tilt = glm::radians(coneAngle) * r;
      direction = Vec3(std::cos(a) * std::sin(tilt), std::cos(tilt), std::sin(a) * std::sin(tilt));
      break;
    }
    case Shape::Circle: {
      const float a = random_.range(0.0f, 6.2831853f);
      direction = Vec3(std::cos(a), 0, std::sin(a));
      position = direction * shapeRadius;
      break;
    }
    // Fills the whole volume and keeps the upward direction set above.
    case Shape::Box:
      position =
          Vec3(random_.range(-0.5f, 0.5f), random_.range(-0.5f, 0.5f), random_.range(-0.5f, 0.5f)) *
          boxSize;
      break;
  }
  p.velocity = direction * between(random_, speed);
  // Converted once at birth, so these particles stay behind when the emitter moves. Otherwise they
  // remain in the object's space and worldPosition() converts them at each call.
  if (worldSpace) {
    position = transform().transformPoint(position);
    p.velocity = transform().transformDirection(p.velocity);
  }
  p.position = position;
  // The floor keeps age divided by lifetime finite.
  p.lifetime = std::max(0.01f, between(random_, lifetime));
  p.size = between(random_, size);
  p.spin = between(random_, spin);
  p.rotation = random_.range(0.0f, 360.0f);
  particles_.push_back(p);
}

Color ParticleSystem::colorAt(float t) const {
  if (colorOverLifetime.empty()) return {};
  if (colorOverLifetime.size() == 1) return colorOverLifetime.front();
  // With three keys, t = 0.75 gives x = 1.5, halfway between keys 1 and 2. At t = 1 x is 2, and
  // the limit on `i` below makes that key 1 blended fully into key 2 instead of reading past the
  // end.
  const float x = glm::clamp(t, 0.0f, 1.0f) * static_cast<float>(colorOverLifetime.size() - 1);
  const size_t i = std::min(static_cast<size_t>(x), colorOverLifetime.size() - 2);
  return lerp(colorOverLifetime[i], colorOverLifetime[i + 1], x - static_cast<float>(i));
}

float ParticleSystem::sizeAt(float t) const {
  return glm::mix(sizeOverLifetime.x, sizeOverLifetime.y, glm::clamp(t, 0.0f, 1.0f));
}

Vec3 ParticleSystem::worldPosition(const Particle& p) const {
  return worldSpace ? p.position : transform().transformPoint(p.position);
}

}  // namespace engine

SKY_COMPONENT(engine::ParticleSystem)
