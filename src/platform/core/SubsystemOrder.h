#pragma once
// The order of the subsystems in every frame-loop hook, lower first (docs/frame.md). The one list:
// each subsystem registers itself with its entry here.

namespace engine {

inline constexpr int kOrderInput = 0;
inline constexpr int kOrderUi = 10;         // after input: the interface takes its touches first
inline constexpr int kOrderAds = 20;        // after input and the interface
inline constexpr int kOrderAnalytics = 30;  // after ads, which log events
inline constexpr int kOrderSchedule = 50;   // notes where the focus is before anything moves
inline constexpr int kOrderPhysics = 100;
inline constexpr int kOrderNavigation = 200;
inline constexpr int kOrderAnimation = 300;
inline constexpr int kOrderAudio = 400;
inline constexpr int kOrderRender = 500;

}  // namespace engine
