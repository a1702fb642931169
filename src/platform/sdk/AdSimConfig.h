#pragma once
// How the simulated ad networks behave in this run: per format the share of
// requests that fill, the load latency and a forced failure; the networks'
// initialisation; the consent service; the length of a rewarded video. Read
// from "adnetwork.json" in the data folder, the --adconfig option and the
// driver's "adconfig" command, all in the same JSON form (docs/automation.md):
//   {"latency": 0.3, "fill": 1,
//    "formats": {"interstitial": {"fill": 0.5, "latency": 1, "failure": "noFill"}},
//    "initLatency": 0.2, "initFailure": false, "consentRequired": true,
//    "videoSeconds": 5, "expirySeconds": 3600}
// Defaults: everything fills after a short latency.

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/sdk/AdTypes.h"

namespace engine::sdk {

struct FormatConfig {
  double fill = 1.0;     // share of requests that get an ad, 0..1
  double latency = 0.3;  // seconds of real time until a load answers
  AdFailure failure = AdFailure::None;
};

struct AdSimConfig {
  // Format keys: the first network's "interstitial", "banner", "mrec", "rewarded",
  // "appOpen" and the second network's "second.interstitial", "second.rewarded".
  static const std::vector<std::string>& formatKeys();

  std::map<std::string, FormatConfig> formats;
  double initLatency = 0.2;     // seconds until a network reports its initialisation
  bool initFailure = false;     // the first network's initialisation fails
  bool consentRequired = true;  // with no stored choice the consent service asks for the form
  double videoSeconds = 5;      // a rewarded video's length (the reward comes at its end)
  double expirySeconds = 3600;  // a loaded full-screen ad can no longer be shown after this
  // The second network's placements and their kind ("interstitial" or "rewarded").
  std::map<std::string, std::string> placements = {{"Interstitial_Android", "interstitial"},
                                                   {"Rewarded_Android", "rewarded"}};

  AdSimConfig();
  FormatConfig& format(const std::string& key);
  const FormatConfig& format(const std::string& key) const;
  // Merges `j` into this configuration. On a bad field nothing changes and the
  // error names the field.
  std::string apply(const nlohmann::json& j);
  nlohmann::json toJson() const;
};

}  // namespace engine::sdk
