#pragma once
// Diagnostic: logs when its object is shown and when it is hidden.

#include "platform/core/TypeInfo.h"

class MyTest : public engine::Component {
 public:
  void onEnable() override;
  void onDisable() override;

  static void reflect(engine::TypeBuilder<MyTest>& t);
};
