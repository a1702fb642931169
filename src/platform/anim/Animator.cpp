/*
 * Plays an animator graph on an object and its humanoid rig. Game code writes parameters into two
 * maps; each evaluation lets the state machine read them, samples the current state and, during a
 * blend, what it blends from, applies the result, runs IK and then fires the clip events that were
 * passed. `graph_` and `machine_` are set together in `useGraph`, so one exists exactly when the
 * other does. The rig has to be bound before the graph, as the channels are bound with the rig's
 * presence in mind.
 */
#include "platform/anim/Animator.h"

#include <algorithm>

#include <fmt/ranges.h>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/HumanoidIK.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PlainName.h"
#include "platform/core/SceneObject.h"

namespace engine {
namespace {

bool listed(const std::vector<std::string>& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

// --- parameters -------------------------------------------------------------

bool Animator::declared(const std::string& name, bool isBool) const {
  // With both lists empty any name passes. Otherwise a name found only in the other list gets its
  // own message, as the usual cause is calling the bool setter for a float or the reverse.
  if (boolParameters.empty() && floatParameters.empty()) return true;
  if (listed(isBool ? boolParameters : floatParameters, name)) return true;
  if (listed(isBool ? floatParameters : boolParameters, name))
    log().contentError(describe(), fmt::format("animator parameter \"{}\" is a {} parameter", name,
                                               isBool ? "float" : "bool"));
  else
    log().contentError(describe(), "no animator parameter \"" + name + "\"");
  return false;
}

void Animator::setBool(const std::string& name, bool value) {
  if (declared(name, true)) bools_[name] = value;
}

bool Animator::getBool(const std::string& name) const {
  auto it = bools_.find(name);
  if (it != bools_.end()) return it->second;
  // Called only for its error report; the answer is false whatever it returns. A value already
  // stored is returned above without this check.
  declared(name, true);
  return false;
}

void Animator::setFloat(const std::string& name, float value) {
  if (declared(name, false)) floats_[name] = value;
}

float Animator::getFloat(const std::string& name) const {
  auto it = floats_.find(name);
  if (it == floats_.end()) {
    declared(name, false);
    return 0.0f;
  }
  return it->second;
}

// --- graph --------------------------------------------------------------------

std::string Animator::stateName() const {
  return machine_ ? graph_->states[machine_->current().state].name : std::string();
}

std::string Animator::sourceStateName() const {
  if (!machine_ || machine_->source().state < 0) return {};
  return graph_->states[machine_->source().state].name;
}

float Animator::blendWeight() const {
  return machine_ ? machine_->blendWeight() : 1.0f;
}

float Animator::stateTime() const {
  return machine_ ? machine_->clipTime(machine_->current()) : 0.0f;
}

void Animator::play(const std::string& state) {
  // Without a graph the index is -1 and the call ends in the error below. An index of 0 or more
  // therefore also proves that `machine_` exists.
  const int index = graph_ ? graph_->stateIndex(state) : -1;
  if (index < 0) {
    log().contentError(describe(), fmt::format("no animator state \"{}\" to play", state));
    return;
  }
  machine_->play(index);
}

bool Animator::useGraph(const std::string& name) {
  auto* system = engine().subsystem<AnimationSystem>();
  if (!system) {
    log().contentError(describe(),
                       "cannot play graph \"" + name + "\": this engine has no animation system");
    return false;
  }
  if (!isPlainName(name)) {
    log().contentError(
        describe(),
        fmt::format("graph name \"{}\" is not a plain name (letters, digits, _ and -)", name));
    return false;
  }
  std::vector<std::string> errors;
  auto g = system->library().graph(name, errors);
  // Errors are logged before the result is tested, so a failed load leaves its reasons in the log
  // and the graph now playing carries on.
  for (const std::string& e : errors) log().contentError(describe(), e);
  if (!g) return false;
  useGraph(std::move(g));
  return true;
}

void Animator::useGraph(std::shared_ptr<const AnimatorGraph> g) {
  // A null graph or one without states is ignored, since the machine needs a current state to
  // index into `states`.
  if (!g || g->states.empty()) return;
  for (auto& [name, value] : g->boolParameters) {
    if (!listed(boolParameters, name)) boolParameters.push_back(name);
    // Starting values fill only names that have no value yet, so what game code set earlier, or
    // what an earlier graph left, survives the switch. The name also joins the declared list, so
    // later calls accept it.
    bools_.try_emplace(name, value);
  }
  for (auto& [name, value] : g->floatParameters) {
    if (!listed(floatParameters, name)) floatParameters.push_back(name);
    floats_.try_emplace(name, value);
  }
  graph_ = std::move(g);
  machine_ = std::make_unique<AnimatorStateMachine>(graph_);
  // Channels belong to one graph and are bound anew for each.
  channels_.bind(*graph_, humanoid_, describe());
  // Poses sampled for the former graph are dropped, so the new one cannot blend from them.
  held_ = output_ = {};
}

// --- rig --------------------------------------------------------------------

void Animator::bindRig() {
  bones_.bind(object(), describe());
  humanoid_ = true;
  // Binding channels takes a graph, so an empty one stands in for a rig that has none. It is
  // static, so it outlives the call.
  static const AnimatorGraph kNoGraph;
  channels_.bind(graph_ ? *graph_ : kNoGraph, true, describe());
}

Transform* Animator::boneTransform(HumanBone bone) const {
  return humanoid_ ? bones_.transform(bone) : nullptr;
}

Transform* Animator::boneTransform(std::string_view boneName) const {
  auto bone = humanBoneFromName(boneName);
  if (!bone) {
    log().contentError(describe(), fmt::format("no humanoid bone \"{}\"", boneName));
    return nullptr;
  }
  return boneTransform(*bone);
}

// --- IK goals ---------------------------------------------------------------

void Animator::setIKPosition(IKGoal goal, const Vec3& p) {
  goals_[static_cast<int>(goal)].position = p;
}

void Animator::setIKRotation(IKGoal goal, const Quat& q) {
  goals_[static_cast<int>(goal)].rotation = q;
}

void Animator::setIKPositionWeight(IKGoal goal, float w) {
  goals_[static_cast<int>(goal)].positionWeight = std::clamp(w, 0.0f, 1.0f);
}

void Animator::setIKRotationWeight(IKGoal goal, float w) {
  goals_[static_cast<int>(goal)].rotationWeight = std::clamp(w, 0.0f, 1.0f);
}

void Animator::setLookAtPosition(const Vec3& p) {
  lookAt_.position = p;
}

void Animator::setLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight,
                               float clampWeight) {
  lookAt_.weight = std::clamp(weight, 0.0f, 1.0f);
  lookAt_.bodyWeight = std::clamp(bodyWeight, 0.0f, 1.0f);
  lookAt_.headWeight = std::clamp(headWeight, 0.0f, 1.0f);
  lookAt_.eyesWeight = std::clamp(eyesWeight, 0.0f, 1.0f);
  lookAt_.clampWeight = std::clamp(clampWeight, 0.0f, 1.0f);
}

// --- evaluation ---------------------------------------------------------------

void Animator::evaluate(float dt) {
  const float step = dt * speed;
  // A zero or negative step holds everything: the pose, the IK pass and the events. An animator
  // with neither graph nor rig is only a parameter store and has nothing to evaluate.
  if (step <= 0 || (!machine_ && !humanoid_)) return;
  // Held so that an event switching graphs cannot free the events being fired.
  const std::shared_ptr<const AnimatorGraph> graph = graph_;
  std::vector<const AnimatorEvent*> fired;
  // When `advance` returns true, `output_` still holds the pose of the previous evaluation. It
  // must be saved now, because `samplePose` overwrites it and may need it as the start of a blend.
  if (machine_ && machine_->advance(step, {bools_, floats_}, fired)) held_ = output_;
  samplePose();
  // IK comes after sampling because it adjusts the bones just posed. Events come last, so a
  // handler that calls `play` or switches graphs cannot disturb the pose of this frame.
  if (humanoid_) runIKPass();
  fireEvents(fired);
}

void Animator::samplePose() {
  if (!machine_) {
    // Only a rig without a graph gets here, as `evaluate` returns early when both are missing. The
    // index -1 stands for no state.
    channels_.sample(-1, 0, output_);
  } else {
    const StatePlayback& now = machine_->current();
    channels_.sample(now.state, machine_->clipTime(now), current_);
    if (machine_->blending()) {
      const StatePlayback& before = machine_->source();
      if (before.state >= 0) channels_.sample(before.state, machine_->clipTime(before), source_);
      // A negative source state means the blend starts from the saved pose and not from a state
      // that is still playing.
      channels_.blend(before.state >= 0 ? source_ : held_, current_, machine_->blendWeight(),
                      output_);
    } else {
      // Swapping avoids copying the frame. What lands in `current_` is the old output, which the
      // next call samples over.
      std::swap(output_, current_);
    }
  }
  channels_.apply(output_, bones_, object());
}

void Animator::runIKPass() {
  // Goals and look-at go back to their defaults before each pass, so a component has to set them
  // in every `onAnimatorIK` call; a goal it stops setting lapses by itself.
  goals_ = {};
  lookAt_ = {};
  for (Component* c : object().getComponents<Component>())
    if (c->isActiveAndEnabled()) c->onAnimatorIK(0);
  solveHumanoidIK(bones_, transform(), lookAt_, goals_);
}

void Animator::fireEvents(const std::vector<const AnimatorEvent*>& fired) {
  for (const AnimatorEvent* e : fired) {
    bool offered = false;
    for (Component* c : object().getComponents<Component>()) {
      const OpInfo* op = c->type().op(e->op);
      if (!op) continue;
      // Set before the call, so an operation that fails reports its own error and not also that
      // nothing offers it. The loop goes on after a match: each component that offers the
      // operation is called.
      offered = true;
      if (std::string err = op->call(*c, e->arg, nullptr); !err.empty())
        log().contentError(describe(), fmt::format("animation event \"{}\": {}", e->op, err));
    }
    if (!offered)
      log().contentError(
          describe(),
          fmt::format("animation event \"{}\": no component of this object offers it", e->op));
  }
}

// --- lifecycle ----------------------------------------------------------------

void Animator::checkContent(std::vector<std::string>& problems) const {
  if (graph.empty()) return;
  if (!isPlainName(graph)) {
    problems.push_back(fmt::format("field \"graph\": \"{}\" is not a plain name", graph));
    return;
  }
  auto* system = engine().subsystem<AnimationSystem>();
  if (!system) return;  // nothing plays it here
  std::vector<std::string> errors;
  // This loads the graph for real, parsing its clips too, and a good one stays in the library for
  // `useGraph`. Several errors are joined into a single problem for the field.
  if (!system->library().graph(graph, errors))
    problems.push_back(fmt::format("field \"graph\": {}",
                                   errors.empty() ? "no graph named \"" + graph + "\""
                                                  : fmt::format("{}", fmt::join(errors, "; "))));
}

void Animator::awake() {
  // `try_emplace` leaves alone any parameter that was set before awake.
  for (const std::string& name : boolParameters) bools_.try_emplace(name, false);
  for (const std::string& name : floatParameters) floats_.try_emplace(name, 0.0f);
  // The rig goes first: `useGraph` passes `humanoid_` on when it binds the channels, and that flag
  // is set in `bindRig`.
  if (humanoid) bindRig();
  if (!graph.empty()) useGraph(graph);
}

void Animator::onEnable() {
  if (auto* system = engine().subsystem<AnimationSystem>()) system->add(*this);
  // Skipped on the first enable, so a state chosen with `play` since awake is kept. Later enables
  // go back to the entry state.
  if (wasEnabled_ && machine_) machine_->play(graph_->entry);
  if (resetParameters_ && graph_) {
    // Plain assignment here, unlike in `useGraph`, because old values are meant to be overwritten.
    // Parameters the graph does not declare keep theirs.
    for (auto& [name, value] : graph_->boolParameters) bools_[name] = value;
    for (auto& [name, value] : graph_->floatParameters) floats_[name] = value;
  }
  resetParameters_ = false;
  wasEnabled_ = true;
}

void Animator::onDisable() {
  if (auto* system = engine().subsystem<AnimationSystem>()) system->remove(*this);
  // An object shown again starts afresh; an animator only switched off keeps its parameters.
  resetParameters_ = !object().activeInHierarchy();
}

// `fireEvents` finds operations by these names, so renaming one breaks graphs whose events call
// it. The animator is itself a component of its object, so an event can call its `play`.
void Animator::reflect(TypeBuilder<Animator>& t) {
  t.field("graph", &Animator::graph)
      .field("humanoid", &Animator::humanoid)
      .field("boolParameters", &Animator::boolParameters)
      .field("floatParameters", &Animator::floatParameters)
      .field("speed", &Animator::speed)
      .op("play", &Animator::play)
      .op("setBool", &Animator::setBool)
      .op("getBool", &Animator::getBool)
      .op("setFloat", &Animator::setFloat)
      .op("getFloat", &Animator::getFloat);
}

}  // namespace engine

SKY_COMPONENT(engine::Animator)
