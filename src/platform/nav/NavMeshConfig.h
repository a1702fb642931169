#pragma once
// How a navigation mesh is built from static geometry and how agents are placed
// on it. Distances in world units, angles in degrees. The defaults suit
// human-sized walkers in a city.

#include "platform/core/Math.h"

namespace engine {

// How walkable areas are cut into regions before they become polygons:
// watershed gives the best polygons and is slowest, monotone is fastest and
// makes long thin polygons, layers sit between.
enum class NavPartition { Watershed, Monotone, Layers };

struct NavMeshConfig {
  float cellSize = 0.3f;    // horizontal voxel size; smaller is finer and slower
  float cellHeight = 0.1f;  // vertical voxel size; the mesh floats up to this above the ground
  float agentHeight = 2.0f;
  float agentRadius = 0.5f;  // the mesh keeps this far from walls
  float agentMaxClimb = 0.5f;
  float agentMaxSlope = 45.0f;
  float regionMinSize = 8.0f;     // cells (per side) below which islands are dropped
  float regionMergeSize = 20.0f;  // cells (per side) below which regions merge
  float edgeMaxLength = 40.0f;    // longer polygon edges are split; long ones keep crowds cheap
  float edgeMaxError = 1.3f;
  float detailSampleDistance = 6.0f;  // in cells
  float detailSampleMaxError = 1.0f;  // in cell heights
  NavPartition partition = NavPartition::Layers;
  int tileSize = 128;    // cells per tile side
  int buildThreads = 0;  // 0: one per hardware thread
  // Half size of the box searched for the nearest mesh point when an agent is
  // placed or given a destination.
  Vec3 queryExtents{2.0f, 10.0f, 2.0f};
};

}  // namespace engine
