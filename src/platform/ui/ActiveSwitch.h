#pragma once
// Shows or hides its own object from an interface call, so a scene can open
// and close a panel with a button alone:
//   "onClick": [{"target": "Panels/Sound", "component": "ActiveSwitch", "op": "setActive",
//                "arg": true}]

#include "platform/core/TypeInfo.h"

namespace engine {

class ActiveSwitch : public Component {
 public:
  void setActive(bool active);
  void toggle();

  static void reflect(TypeBuilder<ActiveSwitch>& t);
};

}  // namespace engine
