/*
 * Turns clip JSON into an AnimationClip, checking the values as it goes. parseClip reads the
 * length and loop flag, then gives each track to a TrackReader, which first settles what the track
 * animates and from that how many numbers a key holds, then reads the keys. Problems go into one
 * shared error list, and a single new one means no clip is returned.
 */
#include "platform/anim/ClipFile.h"

#include <fmt/format.h>

#include <cmath>

namespace engine {
namespace {

using Json = nlohmann::json;

// `values` is how many numbers follow the time in each key of that channel.
struct ChannelName {
  const char* name;
  TrackTarget target;
  int values;
};
constexpr ChannelName kObjectChannels[] = {{"position", TrackTarget::Position, 3},
                                           {"rotation", TrackTarget::Rotation, 3},
                                           {"scale", TrackTarget::Scale, 3},
                                           {"active", TrackTarget::Active, 1}};

class TrackReader {
 public:
  // Keeps references to the track's JSON and the error list, so a reader must not outlive either.
  TrackReader(const Json& j, std::string where, float length, std::vector<std::string>& errors)
      : j_(j), where_(std::move(where)), length_(length), errors_(errors) {}

  // Stops at the track's first problem and may leave `t` half filled, so the caller must drop it
  // on false. A track with both "bone" and "path" is read as a bone track.
  bool read(AnimationTrack& t) {
    if (!j_.is_object()) return fail("expected an object");
    int values = 0;
    if (j_.contains("bone")) {
      if (!readBone(t, values)) return false;
    } else if (j_.contains("path")) {
      if (!readProperty(t, values)) return false;
    } else {
      return fail("needs \"bone\" or \"path\"");
    }
    return readKeys(t, values);
  }

 private:
  // Returns false so that a check can report and leave in one statement.
  bool fail(const std::string& what) {
    errors_.push_back(fmt::format("{}: {}", where_, what));
    return false;
  }
  bool failField(const char* field, const std::string& what) {
    return fail(fmt::format("field \"{}\": {}", field, what));
  }

  bool readBone(AnimationTrack& t, int& values) {
    const Json& b = j_["bone"];
    auto bone = b.is_string() ? humanBoneFromName(b.get<std::string>()) : std::nullopt;
    // A value that is not a string ends up here too; dump() prints whatever was written.
    if (!bone) return failField("bone", "no humanoid bone " + b.dump());
    t.bone = *bone;
    const std::string channel = j_.value("channel", "rotation");
    if (channel == "rotation")
      t.target = TrackTarget::BoneRotation;
    else if (channel == "position")
      t.target = TrackTarget::BonePosition;
    else
      return failField("channel", "a bone track animates \"rotation\" or \"position\"");
    values = 3;
    return true;
  }

  bool readProperty(AnimationTrack& t, int& values) {
    if (!j_["path"].is_string()) return failField("path", "expected a string");
    t.path = j_["path"].get<std::string>();
    // "field" takes precedence: when it is present, "channel" is not looked at. Only the form of
    // the names is checked here, not whether such a component or field exists.
    if (j_.contains("field")) {
      if (!j_["field"].is_string() || j_["field"].get<std::string>().empty())
        return failField("field", "expected a field name");
      if (!j_.contains("component") || !j_["component"].is_string())
        return failField("component", "a field track names its component type");
      t.target = TrackTarget::Field;
      t.field = j_["field"].get<std::string>();
      t.component = j_["component"].get<std::string>();
      values = 1;
      return true;
    }
    if (!j_.contains("channel") || !j_["channel"].is_string())
      return failField("channel",
                       "expected \"position\", \"rotation\", \"scale\", \"active\" or a \"field\"");
    for (const ChannelName& c : kObjectChannels) {
      if (j_["channel"] == c.name) {
        t.target = c.target;
        values = c.values;
        return true;
      }
    }
    return failField("channel", "no channel " + j_["channel"].dump());
  }

  bool readKeys(AnimationTrack& t, int values) {
    const Json& keys = j_.value("keys", Json());
    if (!keys.is_array() || keys.empty()) return failField("keys", "expected a list of keys");
    const std::string shape = values == 1 ? "[time, value]" : "[time, x, y, z]";
    // Starts below 0 so that a first key at time 0 counts as rising.
    float last = -1;
    for (size_t i = 0; i < keys.size(); ++i) {
      const Json& k = keys[i];
      // The size is checked before any element is read: a three-value track needs four numbers,
      // such as [0.5, 0, 90, 0].
      bool numbers = k.is_array() && static_cast<int>(k.size()) == values + 1;
      for (size_t n = 0; numbers && n < k.size(); ++n)
        numbers = k[n].is_number() && std::isfinite(k[n].get<double>());
      if (!numbers) return failField("keys", fmt::format("[{}]: expected {}", i, shape));
      Keyframe key{k[0].get<float>(), Vec4(0)};
      // Times must rise strictly: with length 2, the times 0, 1, 1 fail at key [2]. A last key
      // exactly at the length is accepted.
      if (key.time < 0 || key.time > length_ || key.time <= last)
        return failField("keys", fmt::format("[{}]: times rise from 0 to the clip's length", i));
      last = key.time;
      for (int n = 0; n < values; ++n) key.value[n] = k[n + 1].get<float>();
      // Only bone rotations become quaternions here; an object's "rotation" channel keeps its
      // three numbers as written.
      if (t.target == TrackTarget::BoneRotation) key.value = toVec4(eulerToQuat(Vec3(key.value)));
      t.keys.push_back(key);
    }
    return true;
  }

  const Json& j_;
  std::string where_;
  float length_;
  std::vector<std::string>& errors_;
};

}  // namespace

std::shared_ptr<AnimationClip> parseClip(const std::string& name, const Json& j,
                                         const std::string& where,
                                         std::vector<std::string>& errors) {
  // The list may already hold problems from elsewhere, so success is judged by whether it grew.
  const size_t before = errors.size();
  if (!j.is_object()) {
    errors.push_back(where + ": expected an object");
    return nullptr;
  }
  const Json& length = j.value("length", Json());
  // Written as !(x > 0) so that NaN is refused as well. Reading stops here because key times are
  // checked against the length.
  if (!length.is_number() || !(length.get<float>() > 0) || !std::isfinite(length.get<double>())) {
    errors.push_back(where + ": field \"length\": expected a number of seconds above 0");
    return nullptr;
  }
  const Json& loop = j.value("loop", Json(false));
  // A bad loop flag does not stop the reading, so track problems are reported in the same run; the
  // clip is still refused at the end.
  if (!loop.is_boolean()) errors.push_back(where + ": field \"loop\": expected true or false");
  auto clip = std::make_shared<AnimationClip>(name, length.get<float>(),
                                              loop.is_boolean() && loop.get<bool>());
  const Json& tracks = j.value("tracks", Json());
  if (!tracks.is_array()) {
    errors.push_back(where + ": field \"tracks\": expected a list");
    return nullptr;
  }
  // A failed track does not end the loop, so each bad track adds its own error. An empty list
  // gives a clip without tracks.
  for (size_t i = 0; i < tracks.size(); ++i) {
    AnimationTrack t;
    if (TrackReader(tracks[i], fmt::format("{}: track [{}]", where, i), clip->length(), errors)
            .read(t))
      clip->addTrack(std::move(t));
  }
  return errors.size() == before ? clip : nullptr;
}

}  // namespace engine
