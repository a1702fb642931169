#pragma once
// The game's static ad facade: every screen asks here for its advertisements.
// Requests are recorded in order (and logged); the ad manager serves them once
// the advertising networks are connected.

#include <string>
#include <vector>

class QorvAdHandler {
 public:
  static void showMREC();
  static void hideMREC();
  static void showSuccessInterstitial();
  static void showFailureInterstitial();
  static void showPauseInterstitial();
  static void showPlayButtonInterstitial();

  static const std::vector<std::string>& requests() { return requests_; }
  static void clearRequests() { requests_.clear(); }

 private:
  static void record(std::string request);
  static inline std::vector<std::string> requests_;
};
