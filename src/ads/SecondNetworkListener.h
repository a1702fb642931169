#pragma once
// The second ad network's initialisation, load and show listener of the ad
// manager. It holds the manager weakly: once the manager is gone the network's
// calls do nothing but log.

#include <string>

#include "platform/core/Handle.h"
#include "platform/sdk/PlacementAdNetwork.h"

class AdCalls;

class SecondNetworkListener : public engine::sdk::PlacementListener {
 public:
  explicit SecondNetworkListener(AdCalls* owner);

  void onInitializationComplete() override;
  void onInitializationFailed(const std::string& error, const std::string& message) override;
  void onAdLoaded(const std::string& placementId) override;
  void onAdFailedToLoad(const std::string& placementId, const std::string& error,
                        const std::string& message) override;
  void onShowFailure(const std::string& placementId, const std::string& error,
                     const std::string& message) override;
  void onShowStart(const std::string& placementId) override;
  void onShowClick(const std::string& placementId) override;
  void onShowComplete(const std::string& placementId, engine::sdk::ShowCompletion state) override;

 private:
  engine::Ref<AdCalls> owner_;
};
