#include "ads/QorvAdHandler.h"

#include "platform/core/Log.h"

void QorvAdHandler::record(std::string request) {
  engine::log().info("Ad request: {}", request);
  requests_.push_back(std::move(request));
}

void QorvAdHandler::showMREC() {
  record("showMREC");
}
void QorvAdHandler::hideMREC() {
  record("hideMREC");
}
void QorvAdHandler::showSuccessInterstitial() {
  record("showSuccessInterstitial");
}
void QorvAdHandler::showFailureInterstitial() {
  record("showFailureInterstitial");
}
void QorvAdHandler::showPauseInterstitial() {
  record("showPauseInterstitial");
}
void QorvAdHandler::showPlayButtonInterstitial() {
  record("showPlayButtonInterstitial");
}
