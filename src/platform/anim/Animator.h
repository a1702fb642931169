#pragma once
// Animator: the parameter store of a character's or an overlay's animation
// state machine (bool and float parameters, playback speed, enabled flag).
// Parameter names the graph does not declare are content errors, reported once.

#include <map>
#include <optional>
#include <set>
#include <string>

#include "platform/core/TypeInfo.h"

namespace engine {

class Animator : public Component {
 public:
  // Parameters a graph declares; with none declared every name is accepted.
  std::vector<std::string> boolParameters;
  std::vector<std::string> floatParameters;
  float speed = 1;

  void setBool(const std::string& name, bool value);
  bool getBool(const std::string& name) const;
  void setFloat(const std::string& name, float value);
  float getFloat(const std::string& name) const;
  const std::map<std::string, bool>& bools() const { return bools_; }
  const std::map<std::string, float>& floats() const { return floats_; }
  // The current state's name; empty until a graph drives this animator.
  virtual std::string stateName() const { return {}; }

  static void reflect(TypeBuilder<Animator>& t);

 protected:
  bool declared(const std::string& name, const std::vector<std::string>& list) const;

 private:
  std::map<std::string, bool> bools_;
  std::map<std::string, float> floats_;
};

}  // namespace engine
