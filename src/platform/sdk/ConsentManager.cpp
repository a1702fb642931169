/*
 * Decides whether ads may be requested and personalised, from a stored choice or the player's
 * answer to a form. gatherConsent and showPrivacyOptionsForm do their work in callbacks scheduled
 * on the AdService; when a form is needed they set form_ and park the caller's callback in
 * pending_. answerForm then closes the form, stores the choice and posts that callback. The
 * scheduled callbacks use this object, so it must still exist when they run.
 */
#include "platform/sdk/ConsentManager.h"

#include <nlohmann/json.hpp>

#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"
#include "platform/sdk/AdService.h"

namespace engine::sdk {

const char* consentStatusName(ConsentStatus s) {
  constexpr const char* names[] = {"Unknown", "NotRequired", "Required", "Obtained"};
  return names[static_cast<int>(s)];
}

ConsentManager::ConsentManager(AdService& service, std::filesystem::path dataDir)
    : service_(service) {
  if (dataDir.empty()) return;
  file_ = dataDir / "consent.json";
  std::string text;
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec) || !readFile(file_, text)) return;
  // Parsing without exceptions: broken JSON gives a discarded value, which is not an object and so
  // ends in the warning below.
  const auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_object() && j.contains("consent") && j["consent"].is_boolean()) {
    stored_ = j["consent"].get<bool>();
    // A stored refusal counts as Obtained too: ads may be requested, and personalizedAds returns
    // false for them.
    status_ = ConsentStatus::Obtained;
  } else {
    log().warning("Consent: {} is unreadable; the consent form will be asked again",
                  file_.string());
  }
}

bool ConsentManager::canRequestAds() const {
  return status_ == ConsentStatus::Obtained || status_ == ConsentStatus::NotRequired;
}

bool ConsentManager::personalizedAds() const {
  return stored_ ? *stored_ : status_ == ConsentStatus::NotRequired;
}

void ConsentManager::gatherConsent(const ConsentRequest& request, Done done) {
  request_ = request;
  service_.after(service_.config().initLatency, [this, done] {
    // Checked when the delay has passed, not when gatherConsent was called. On failure status_
    // stays as it was, so a choice loaded from the file still permits requests.
    if (!service_.reachable()) {
      const std::string error =
          "Consent information could not be updated: the network is unreachable.";
      service_.post([done, error] {
        if (done) done(&error);
      });
      return;
    }
    if (stored_) {
      status_ = ConsentStatus::Obtained;
    } else if (!service_.config().consentRequired) {
      status_ = ConsentStatus::NotRequired;
    } else {
      status_ = ConsentStatus::Required;
      form_ = "consent";
      pending_ = done;  // answered by the player
      return;
    }
    service_.post([done] {
      if (done) done(nullptr);
    });
  });
}

void ConsentManager::showPrivacyOptionsForm(Done done) {
  service_.after(0, [this, done] {
    // Only an Obtained status has a choice to change. The test runs inside the scheduled callback,
    // so it sees a form opened since the call.
    if (!form_.empty() || status_ != ConsentStatus::Obtained) {
      const std::string error = form_.empty() ? "Privacy options are not required."
                                              : "A consent form is already showing.";
      service_.post([done, error] {
        if (done) done(&error);
      });
      return;
    }
    form_ = "privacyOptions";
    pending_ = done;
  });
}

bool ConsentManager::answerForm(bool consent) {
  if (form_.empty()) return false;
  form_.clear();
  store(consent);
  status_ = ConsentStatus::Obtained;
  // A moved-from std::function has an unspecified value, so pending_ is emptied explicitly. The
  // status and choice are already updated when the callback is posted.
  auto done = std::move(pending_);
  pending_ = nullptr;
  service_.post([done] {
    if (done) done(nullptr);
  });
  return true;
}

void ConsentManager::store(bool consent) {
  stored_ = consent;
  // Without a data folder, or when the write fails, the choice still holds in memory for this run.
  if (file_.empty()) return;
  const std::string error =
      writeFileAtomically(file_, nlohmann::json{{"consent", consent}}.dump() + "\n");
  if (!error.empty()) log().warning("Consent: could not store the choice: {}", error);
}

}  // namespace engine::sdk
