#include "platform/render/gl/InstanceBatcher.h"

#include <algorithm>
#include <cstring>
#include <tuple>

namespace engine {

InstanceBatcher::~InstanceBatcher() {
  if (buffer_) glDeleteBuffers(1, &buffer_);
}

void InstanceBatcher::build(const std::vector<DrawItem>& items) {
  // Items of one run share a mesh piece, a surface kind and whether point lights
  // reach them; they are grouped by sorting small keys, not the items
  // themselves (each carries a whole instance): the piece's number, then the
  // distance, nearest first.
  pieces_.clear();
  order_.clear();
  for (uint32_t i = 0; i < items.size(); ++i) {
    const DrawItem& item = items[i];
    const Piece piece{item.mesh, item.firstIndex, item.indexCount, item.kind, item.pointLit};
    const uint64_t number =
        pieces_.try_emplace(piece, static_cast<uint32_t>(pieces_.size())).first->second;
    // Distances are positive floats: their bits sort as they do.
    uint32_t distance;
    std::memcpy(&distance, &item.distance, sizeof distance);
    const uint64_t key = (number << 32) | distance;
    order_.push_back({key, i});
  }
  std::sort(order_.begin(), order_.end(),
            [](const SortKey& a, const SortKey& b) { return a.key < b.key; });
  instances_.clear();
  runs_.clear();
  for (const SortKey& k : order_) {
    const DrawItem& item = items[k.item];
    InstanceRun* run = runs_.empty() ? nullptr : &runs_.back();
    if (!run || run->mesh != item.mesh || run->kind != item.kind ||
        run->firstIndex != item.firstIndex || run->indexCount != item.indexCount ||
        run->pointLit != item.pointLit) {
      runs_.push_back({item.mesh, item.firstIndex, item.indexCount, item.kind, instances_.size()});
      run = &runs_.back();
      run->pointLit = item.pointLit;
    }
    instances_.push_back(item.instance);
    ++run->instances;
    run->boundsMin = glm::min(run->boundsMin, item.boundsMin);
    run->boundsMax = glm::max(run->boundsMax, item.boundsMax);
    run->distance = std::min(run->distance, item.distance);
  }
  // Nearest first, so near pieces hide what lies behind them before it is shaded.
  std::sort(runs_.begin(), runs_.end(), [](const InstanceRun& a, const InstanceRun& b) {
    return std::tie(a.kind, a.distance) < std::tie(b.kind, b.distance);
  });
  if (instances_.empty()) return;
  if (!buffer_) glGenBuffers(1, &buffer_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  const size_t bytes = instances_.size() * sizeof(GpuInstance);
  if (bytes > capacity_) {
    capacity_ = std::max(bytes, capacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances_.data());
}

void InstanceBatcher::draw(const InstanceRun& run) const {
  run.mesh->drawInstanced(run.firstIndex, run.indexCount, buffer_, run.firstInstance,
                          run.instances);
}

}  // namespace engine
