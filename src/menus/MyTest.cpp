/*
 * Writes one log line per enable or disable and keeps no state.
 */
#include "menus/MyTest.h"

#include "platform/core/Log.h"

void MyTest::onEnable() {
  engine::log().info("Screen Enabled");
}

void MyTest::onDisable() {
  engine::log().info("Screen Disabled");
}

void MyTest::reflect(engine::TypeBuilder<MyTest>&) {}

SKY_COMPONENT(MyTest)
