/*
 * Holds the settings of the simulated ad networks and merges JSON into them. The constructor
 * creates one entry for each known format key, and apply() uses those entries to tell known
 * formats from unknown ones. It works on a copy that replaces the configuration only when each
 * field has passed, with the helpers below checking values and wording the errors. An empty string
 * means success throughout.
 */
#include "platform/sdk/AdSimConfig.h"

#include <cmath>

#include <fmt/format.h>

namespace engine::sdk {

using nlohmann::json;

const std::vector<std::string>& AdSimConfig::formatKeys() {
  static const std::vector<std::string> keys = {"interstitial",   "banner",  "mrec",
                                                "rewarded",       "appOpen", "second.interstitial",
                                                "second.rewarded"};
  return keys;
}

AdSimConfig::AdSimConfig() {
  for (auto& k : formatKeys()) formats[k] = {};
}

// An unknown key adds a default entry, which apply() would from then on accept as a format. The
// const overload below adds nothing.
FormatConfig& AdSimConfig::format(const std::string& key) {
  return formats[key];
}

const FormatConfig& AdSimConfig::format(const std::string& key) const {
  // Static, so the returned reference stays valid after the call.
  static const FormatConfig none;
  auto it = formats.find(key);
  return it == formats.end() ? none : it->second;
}

namespace {

// Both limits are allowed values. The isfinite test is needed because NaN would pass both
// comparisons. On an error `out` keeps its old value.
std::string number(const json& j, const std::string& where, double min, double max, double& out) {
  if (!j.is_number() || !std::isfinite(j.get<double>()) || j.get<double>() < min ||
      j.get<double>() > max)
    return fmt::format("\"{}\" must be a number from {} to {}", where, min, max);
  out = j.get<double>();
  return {};
}

std::string boolean(const json& j, const std::string& where, bool& out) {
  if (!j.is_boolean()) return "\"" + where + "\" must be true or false";
  out = j.get<bool>();
  return {};
}

// Writes each field into `f` as it goes, so an error can leave `f` half changed. That does no harm
// because apply() passes an entry of its copy.
std::string applyFormat(const json& j, const std::string& where, FormatConfig& f) {
  if (!j.is_object()) return "\"" + where + "\" must be an object";
  for (auto& [k, v] : j.items()) {
    std::string e;
    if (k == "fill")
      e = number(v, where + ".fill", 0, 1, f.fill);
    else if (k == "latency")
      e = number(v, where + ".latency", 0, 3600, f.latency);
    else if (k == "failure") {
      // parseFailure() writes straight into f.failure, and only when the name is known.
      if (!v.is_string() || !parseFailure(v.get<std::string>(), f.failure))
        e = "\"" + where +
            ".failure\" must be one of none, noFill, networkError, internalError, showFailure";
    } else
      e = "unknown field \"" + where + "." + k + "\"";
    if (!e.empty()) return e;
  }
  return {};
}

}  // namespace

// Fields left out of `j` keep their current values, so successive calls add up. The first bad
// field ends the merge and its error is returned.
std::string AdSimConfig::apply(const json& j) {
  if (!j.is_object()) return "the ad configuration must be a JSON object";
  AdSimConfig next = *this;  // all or nothing
  for (auto& [k, v] : j.items()) {
    std::string e;
    if (k == "cmd" || k == "id") continue;  // the driver's own fields
    if (k == "fill" || k == "latency") {
      // Checked once into a local, then given to all formats: {"fill": 0.5} sets each format's
      // fill to 0.5.
      double value = 0;
      e = k == "fill" ? number(v, k, 0, 1, value) : number(v, k, 0, 3600, value);
      if (e.empty())
        for (auto& [name, f] : next.formats) (k == "fill" ? f.fill : f.latency) = value;
    } else if (k == "formats") {
      if (!v.is_object()) e = "\"formats\" must be an object";
      // The loop condition tests `e` first, so a value that is not an object is never walked.
      for (auto it = v.begin(); e.empty() && it != v.end(); ++it) {
        // Checked before the operator[] below, which would otherwise create the unknown format.
        if (!next.formats.count(it.key()))
          e = "unknown format \"" + it.key() + "\"";
        else
          e = applyFormat(it.value(), "formats." + it.key(), next.formats[it.key()]);
      }
    } else if (k == "initLatency") {
      e = number(v, k, 0, 3600, next.initLatency);
    } else if (k == "initFailure") {
      e = boolean(v, k, next.initFailure);
    } else if (k == "consentRequired") {
      e = boolean(v, k, next.consentRequired);
    } else if (k == "videoSeconds") {
      // A video of no length would close at once, with no reward.
      e = number(v, k, 0, 3600, next.videoSeconds);
      // number() accepts its lower limit, so 0 has to be refused separately.
      if (e.empty() && next.videoSeconds <= 0) e = "\"videoSeconds\" must be above 0";
    } else if (k == "expirySeconds") {
      e = number(v, k, 0, 1e9, next.expirySeconds);
    } else if (k == "placements") {
      if (!v.is_object()) e = "\"placements\" must be an object";
      // Placements are added or their kind replaced; those not named here, the defaults included,
      // remain.
      for (auto it = v.begin(); e.empty() && it != v.end(); ++it) {
        if (it.key().empty())
          e = "a placement id in \"placements\" must not be empty";
        else if (!it.value().is_string() ||
                 (it.value() != "interstitial" && it.value() != "rewarded"))
          e = "\"placements." + it.key() + "\" must be \"interstitial\" or \"rewarded\"";
        else
          next.placements[it.key()] = it.value().get<std::string>();
      }
    } else {
      e = "unknown field \"" + k + "\"";
    }
    if (!e.empty()) return e;
  }
  *this = next;
  return {};
}

// Uses the field names that apply() reads, so the result can be merged back in.
json AdSimConfig::toJson() const {
  json f = json::object();
  for (auto& [k, v] : formats)
    f[k] = {{"fill", v.fill}, {"latency", v.latency}, {"failure", failureName(v.failure)}};
  return {{"formats", f},
          {"initLatency", initLatency},
          {"initFailure", initFailure},
          {"consentRequired", consentRequired},
          {"videoSeconds", videoSeconds},
          {"expirySeconds", expirySeconds},
          {"placements", placements}};
}

}  // namespace engine::sdk
