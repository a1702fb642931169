#pragma once
// The second simulated ad network: placements by id, a game id and a test
// flag. Listener calls run on the main thread at the start of a frame.
// The network keeps only weak references to listeners: one whose owner has
// gone hears nothing more.

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace engine::sdk {

class AdService;

enum class ShowCompletion { Completed, Skipped, Unknown };
const char* completionName(ShowCompletion c);

class PlacementListener {
 public:
  virtual ~PlacementListener() = default;
  virtual void onInitializationComplete() {}
  virtual void onInitializationFailed(const std::string& /*error*/,
                                      const std::string& /*message*/) {}
  virtual void onAdLoaded(const std::string& /*placementId*/) {}
  virtual void onAdFailedToLoad(const std::string& /*placementId*/, const std::string& /*error*/,
                                const std::string& /*message*/) {}
  virtual void onShowFailure(const std::string& /*placementId*/, const std::string& /*error*/,
                             const std::string& /*message*/) {}
  virtual void onShowStart(const std::string& /*placementId*/) {}
  virtual void onShowClick(const std::string& /*placementId*/) {}
  virtual void onShowComplete(const std::string& /*placementId*/, ShowCompletion) {}
};

// A named category of key/value entries handed to the network ("gdpr": {"consent": true}).
struct MetaData {
  std::string category;
  nlohmann::json entries = nlohmann::json::object();
  void set(const std::string& key, nlohmann::json value) { entries[key] = std::move(value); }
};

class PlacementAdNetwork {
 public:
  using Listener = std::shared_ptr<PlacementListener>;
  explicit PlacementAdNetwork(AdService& service) : service_(service) {}

  void initialize(const std::string& gameId, bool testMode, Listener listener);
  bool isInitialized() const { return initialized_; }
  bool testMode() const { return testMode_; }
  void load(const std::string& placementId, Listener listener);
  void show(const std::string& placementId, Listener listener);
  void setMetaData(const MetaData& m);
  const nlohmann::json& metaData() const { return metaData_; }
  // Per placement: "loading", "ready", "failed", "showing" or "shown".
  const std::map<std::string, std::string>& placements() const { return placements_; }
  // Per placement requested: whether its last load was personalised. It is when the
  // metadata "gdpr" "consent" the game handed over is true, and not otherwise.
  const std::map<std::string, bool>& personalized() const { return personalized_; }

 private:
  void deliver(Listener listener, std::function<void(PlacementListener&)> call);
  AdService& service_;
  bool initialized_ = false;
  bool initializing_ = false;
  bool testMode_ = false;
  std::string gameId_;
  std::map<std::string, std::string> placements_;
  std::map<std::string, bool> personalized_;
  nlohmann::json metaData_ = nlohmann::json::object();
};

}  // namespace engine::sdk
