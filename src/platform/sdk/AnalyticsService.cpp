/*
 * Queues events durably in one EventStore and forwards them in batches to a second one. The public
 * event calls build a name and JSON fields and hand them to record, which checks the name, opens a
 * session if the started service has none, and appends to the queue. sendNow copies batches to the
 * collector and then deletes them from the queue; beginFrame calls it for one batch at a time, the
 * quit listener without a limit. Events may be recorded before initialize, but they stay queued
 * until it has run.
 */
#include "platform/sdk/AnalyticsService.h"

#include <chrono>
#include <random>

#include <fmt/format.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SubsystemRegistry.h"

namespace engine::sdk {

using nlohmann::json;

const char* progressionName(ProgressionStatus s) {
  // Indexed by the enum's value, so the order must follow the enum's declaration, as in the two
  // tables below. A new enumerator without a name here would read past the array.
  constexpr const char* names[] = {"Start", "Complete", "Fail"};
  return names[static_cast<int>(s)];
}
const char* adActionName(AdAction a) {
  constexpr const char* names[] = {"RewardReceived", "FailedShow", "Show", "Clicked"};
  return names[static_cast<int>(a)];
}
const char* adKindName(AdKind k) {
  constexpr const char* names[] = {"RewardedVideo", "Interstitial", "Banner", "AppOpen"};
  return names[static_cast<int>(k)];
}

std::filesystem::path AnalyticsService::queueFile(const std::filesystem::path& dataDir) {
  // An empty data folder gives an empty path, for which EventStore opens an in-memory database:
  // events then last only as long as the service.
  return dataDir.empty() ? std::filesystem::path() : dataDir / "analytics" / "queue.db";
}
std::filesystem::path AnalyticsService::collectorFile(const std::filesystem::path& dataDir) {
  return dataDir.empty() ? std::filesystem::path() : dataDir / "analytics" / "collector.db";
}

AnalyticsService::AnalyticsService(const EngineOptions& options) {
  queue_ = std::make_unique<EventStore>(queueFile(options.dataDir));
  collector_ = std::make_unique<EventStore>(collectorFile(options.dataDir));
  std::random_device rd;
  // One random draw fills the upper half and a second is mixed into the lower; the clock count
  // still varies the salt if random_device repeats its values.
  uidSalt_ = (static_cast<uint64_t>(rd()) << 32) ^ rd() ^
             static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

double AnalyticsService::now() const {
  return Engine::exists() ? Engine::current().clock().unscaledTime() : 0.0;
}

std::string AnalyticsService::newUid() {
  // Unique across runs: a per-run random salt and a counter.
  return fmt::format("{:016x}-{:08x}", uidSalt_, ++uidCounter_);
}

void AnalyticsService::initialize() {
  if (initialized_) return;
  initialized_ = true;
  log().info("Analytics: service started");
  beginSession();
  if (Engine::exists())
    Engine::current().app().addQuitListener([this] {
      // The session's end event must be in the queue before sendNow runs, or it would wait there
      // for a later run.
      endPlayPeriod();
      sendNow();
    });
}

void AnalyticsService::beginSession() {
  // Set before record is called, so the start event carries the new id and record does not find
  // the session missing and call back in here.
  session_ = newUid();
  sessionStart_ = now();
  record("session", "start", json::object());
}

void AnalyticsService::endPlayPeriod() {
  if (session_.empty()) return;
  // Recorded while session_ still holds the id, so the end event belongs to the session it closes.
  record("session", "end", {{"length", now() - sessionStart_}});
  session_.clear();
}

std::string AnalyticsService::eventIdError(const std::string& eventId) {
  if (eventId.empty()) return "an event id cannot be empty";
  if (eventId.size() > kMaxEventIdBytes)
    return fmt::format("an event id has at most {} bytes; this one has {}", kMaxEventIdBytes,
                       eventId.size());
  // eventFromRow rejects a row with a NUL in a text, so such an event would be stored but never
  // read back or sent.
  if (eventId.find('\0') != std::string::npos) return "an event id cannot hold a NUL character";
  return {};
}

int64_t AnalyticsService::record(std::string kind, std::string name, json fields) {
  if (const std::string error = eventIdError(name); !error.empty()) {
    log().warning("Analytics: {} event refused: {}", kind, error);
    return 0;
  }
  if (initialized_ && session_.empty() && kind != "session") beginSession();
  AnalyticsEvent e;
  e.uid = newUid();
  e.kind = std::move(kind);
  e.name = std::move(name);
  e.fields = std::move(fields);
  e.at = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  e.playTime = now();
  e.session = session_;
  if (!queue_->append(e)) return 0;
  return e.seq;
}

int64_t AnalyticsService::designEvent(const std::string& eventId) {
  size_t parts = 1;
  // Counts separators: "a:b:c" has two, so three parts. Too many parts only cause a warning; the
  // event is still recorded.
  for (char c : eventId) parts += c == ':';
  if (parts > kMaxDesignParts)
    log().warning("Analytics: design event \"{}\" has {} parts; at most {} are expected", eventId,
                  parts, kMaxDesignParts);
  return record("design", eventId, json::object());
}

int64_t AnalyticsService::progressionEvent(ProgressionStatus status,
                                           const std::string& progression01,
                                           const std::string& progression02, int score) {
  return record("progression",
                fmt::format("{}:{}:{}", progressionName(status), progression01, progression02),
                {{"status", progressionName(status)},
                 {"progression01", progression01},
                 {"progression02", progression02},
                 {"score", score}});
}

int64_t AnalyticsService::adEvent(AdAction action, AdKind kind, const std::string& sdkName,
                                  const std::string& placement) {
  return record("ad", fmt::format("{}:{}", adActionName(action), adKindName(kind)),
                {{"action", adActionName(action)},
                 {"adType", adKindName(kind)},
                 {"sdkName", sdkName},
                 {"placement", placement}});
}

// With 250 events queued and no limit, the batches hold 100, 100 and 50; the short one ends the
// loop and 250 is returned. If remove fails after receive succeeded, the batch is not counted and
// goes out again later, when the collector ignores the uids it already has.
int AnalyticsService::sendNow(int maxBatches) {
  if (!initialized_ || !Engine::exists() || !Engine::current().app().internetReachable()) return 0;
  int sent = 0;
  for (int n = 0; maxBatches < 0 || n < maxBatches; ++n) {
    auto batch = queue_->oldest(kBatch);
    if (batch.empty()) break;
    // The collector stores the batch first; only then does the queue let it go.
    if (!collector_->receive(batch) || !queue_->remove(batch)) break;
    sent += static_cast<int>(batch.size());
    if (static_cast<int>(batch.size()) < kBatch) break;
  }
  // Set even when a batch failed, so beginFrame waits kSendInterval before it tries again.
  lastSend_ = now();
  return sent;
}

void AnalyticsService::beginFrame(Engine& engine) {
  if (initialized_ && engine.app().internetReachable() && now() - lastSend_ >= kSendInterval)
    sendNow(1);
}

json AnalyticsService::events() const {
  json sent = json::array(), queued = json::array();
  for (auto& e : collector_->oldest()) sent.push_back(e.toJson());
  for (auto& e : queue_->oldest()) queued.push_back(e.toJson());
  return {{"sent", sent}, {"queued", queued}, {"initialized", initialized_}};
}

AnalyticsService* analyticsService() {
  return Engine::exists() ? Engine::current().subsystem<AnalyticsService>() : nullptr;
}

}  // namespace engine::sdk

// Building the service opens both stores, but sending waits for a call to initialize.
SKY_SUBSYSTEM(engine::kOrderAnalytics, [](const engine::EngineOptions& o) {
  return std::make_unique<engine::sdk::AnalyticsService>(o);
})
