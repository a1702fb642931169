#pragma once
// The analytics service: design events (an id of up to five ':'-separated
// parts), progression events, ad events, sessions and the end of a play
// period. Every event is appended to a durable queue in the data folder
// ("analytics/queue.db") before the call returns; once the service has been
// started and the network is reachable, queued events are sent to the local
// collector ("analytics/collector.db") and removed from the queue only after
// the collector has stored them. The collector keeps each event once by its
// uid, so an event sent again after a kill is not doubled.

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Subsystem.h"
#include "platform/sdk/EventStore.h"

namespace engine {
struct EngineOptions;
}

namespace engine::sdk {

enum class ProgressionStatus { Start, Complete, Fail };
enum class AdAction { RewardReceived, FailedShow, Show, Clicked };
enum class AdKind { RewardedVideo, Interstitial, Banner, AppOpen };
const char* progressionName(ProgressionStatus s);  // "Start", "Complete", "Fail"
const char* adActionName(AdAction a);
const char* adKindName(AdKind k);

class AnalyticsService : public Subsystem {
 public:
  static constexpr int kMaxDesignParts = 5;
  // The longest event id kept, in bytes: five parts of a few dozen characters fit easily.
  static constexpr size_t kMaxEventIdBytes = 256;
  // Seconds of real time between sends, and the most sent at once: a backlog
  // (after a time offline) drains a batch at a time without a long frame.
  static constexpr double kSendInterval = 0.5;
  static constexpr int kBatch = 100;

  explicit AnalyticsService(const EngineOptions& options);

  // Starts the service: a session begins and sending starts. Later calls do nothing.
  void initialize();
  bool initialized() const { return initialized_; }

  // Why `eventId` cannot be an event's id (empty, longer than kMaxEventIdBytes, holding a
  // NUL); empty when it can.
  static std::string eventIdError(const std::string& eventId);

  // Each returns the queued event's seq once it is stored (0 when it could not be, or when
  // its id is refused by eventIdError, with a warning).
  int64_t designEvent(const std::string& eventId);
  int64_t progressionEvent(ProgressionStatus status, const std::string& progression01,
                           const std::string& progression02, int score);
  int64_t adEvent(AdAction action, AdKind kind, const std::string& sdkName,
                  const std::string& placement);
  // Ends the current play period (session); the next event starts a new one.
  void endPlayPeriod();

  // Sends queued events now (when started and reachable), at most `maxBatches`
  // batches (all when negative); how many were sent.
  int sendNow(int maxBatches = -1);
  // {"sent": [...], "queued": [...]}: the collector's events and those waiting.
  nlohmann::json events() const;
  const std::string& session() const { return session_; }

  void beginFrame(Engine& engine) override;

  // The two database files for a data folder.
  static std::filesystem::path queueFile(const std::filesystem::path& dataDir);
  static std::filesystem::path collectorFile(const std::filesystem::path& dataDir);

 private:
  int64_t record(std::string kind, std::string name, nlohmann::json fields);
  void beginSession();
  std::string newUid();
  double now() const;

  std::unique_ptr<EventStore> queue_;
  std::unique_ptr<EventStore> collector_;
  bool initialized_ = false;
  std::string session_;
  double sessionStart_ = 0;
  double lastSend_ = -1e9;
  uint64_t uidCounter_ = 0;
  uint64_t uidSalt_ = 0;
};

AnalyticsService* analyticsService();

}  // namespace engine::sdk
