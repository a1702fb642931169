#pragma once
// The game's static ad facade: every screen asks here for its advertisements
// by the moment of the game (play button, success, failure, pause, exit) or
// the placement, and the facade forwards to the ad manager AdCalls::instance.
// It also passes the privacy choice to the second ad network and starts
// analytics once per process, and reports the exit to analytics when the
// application quits. The last requests are kept (bounded) for checking.

#include <string>
#include <vector>

class QorvAdHandler {
 public:
  static void showPlayButtonInterstitial();
  static void showSuccessInterstitial();
  static void showFailureInterstitial();
  static void showPauseInterstitial();
  static void showExitInterstitial();
  static void showMREC();
  static void hideMREC();
  static void hideBanner();
  static void showBanner();
  static void ShowOpenAd();
  static void loadRewaredVideo();
  static void showRewardedVideo();
  static void initializeSDK(bool consent);
  // Hands the second network the consent metadata as the player gave it: the answer
  // on the first network's consent form when there is one, else the privacy panel's
  // choice where no answer is required. Until then none is handed over, and the
  // second network's requests are non-personalised.
  static void passConsentOn();
  // A full-screen ad with a close button is up (an interstitial, an app-open ad, or a
  // rewarded video played to its end). While any full-screen ad is up the game gets no
  // input: a back key that closes it reads through engine::Input::ModalPass.
  static bool isClosableAdShowing();
  // Closes that ad as its close button does; false (nothing happens) when none is up.
  static bool closeAd();
  static void RunOnStart();
  static void Quit();

  static constexpr size_t kKeptRequests = 256;
  static const std::vector<std::string>& requests() { return requests_; }
  static void clearRequests() { requests_.clear(); }

 private:
  static void record(std::string request);
  static inline std::vector<std::string> requests_;
  // The privacy panel's choice, from the first initializeSDK of the process.
  static inline bool panelConsent_ = false;
};
