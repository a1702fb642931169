#pragma once
// Entry points of the fuzz targets: each takes one input of outside data and must never
// crash, hang or leak on it. The libFuzzer binaries (fuzz/FuzzMain.cpp) and the regression
// test over saved inputs (tests/fuzz/) both call these.

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzzing {

// A scene file, and the same bytes as a prefab file, loaded and unloaded.
void sceneFile(const uint8_t* data, size_t size);
// A stored settings file, loaded and saved again.
void settingsFile(const uint8_t* data, size_t size);
// A navigation-mesh cache file (the bytes before its checksum; a valid checksum is
// appended so the checks behind it are reached), loaded and handed to Detour.
void navCacheFile(const uint8_t* data, size_t size);
// One line of the automation driver (commands that run frames or load scenes are skipped).
void driverRequest(const uint8_t* data, size_t size);

// A consent file ("consent.json"), read by the consent component, which then gathers
// consent, answers the form when it shows and reads the answer back.
void consentFile(const uint8_t* data, size_t size);
// An analytics store file (a damaged SQLite file, say): reported on as it is, then opened by
// the store (which rebuilds it when damaged), written to and read.
void analyticsFile(const uint8_t* data, size_t size);
// A mission table (config/levels.json), read and checked.
void levelTable(const uint8_t* data, size_t size);
// An ad configuration (the --adconfig and driver "adconfig" form), applied to the simulated
// ad networks, which then initialise and load for a few frames.
void adConfig(const uint8_t* data, size_t size);

// Writes starting inputs for `target` into `folder` that the game's content cannot give
// directly (a real navigation-mesh cache, real store files). Returns how many files it wrote.
int writeSeeds(const std::string& target, const std::string& folder);

}  // namespace fuzzing
