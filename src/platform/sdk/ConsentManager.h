#pragma once
// The first network's user-consent component. gatherConsent updates the
// consent information (over the network) and, when the service requires it
// and no choice is stored, shows the consent form and waits for the player's
// answer. The choice is stored in "consent.json" in the data folder, so a
// later run may request ads at once. Callbacks run on the main thread.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine::sdk {

class AdService;

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
const char* consentStatusName(ConsentStatus s);

struct ConsentRequest {
  bool tagForUnderAgeOfConsent = false;
  bool debugGeography = false;
  std::vector<std::string> testDeviceIds;
};

class ConsentManager {
 public:
  // The callback receives an error text, or nullptr on success.
  using Done = std::function<void(const std::string* error)>;

  ConsentManager(AdService& service, std::filesystem::path dataDir);

  void gatherConsent(const ConsentRequest& request, Done done);
  bool canRequestAds() const;
  // Whether an ad request may be personalised: the player consented, or no consent is
  // required. Before an answer and after "Do not consent" requests are non-personalised.
  bool personalizedAds() const;
  ConsentStatus status() const { return status_; }
  // Shows the form again so the player can change the choice.
  void showPrivacyOptionsForm(Done done);

  // The form on screen: "consent", "privacyOptions" or empty.
  const std::string& formShowing() const { return form_; }
  // The player's answer to the form on screen; false when none shows.
  bool answerForm(bool consent);
  // The stored choice: personalised ads allowed or not; none before the first answer.
  std::optional<bool> storedChoice() const { return stored_; }
  const ConsentRequest& lastRequest() const { return request_; }

 private:
  void store(bool consent);
  AdService& service_;
  std::filesystem::path file_;
  ConsentStatus status_ = ConsentStatus::Unknown;
  std::optional<bool> stored_;
  std::string form_;
  Done pending_;
  ConsentRequest request_;
};

}  // namespace engine::sdk
