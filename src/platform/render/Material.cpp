/*
 * Reads materials from JSON, writes them back, and does the same for component fields that hold
 * one. A field given as an object is parsed on the spot, while a string is looked up in
 * MaterialLibrary, which itself calls parseMaterial for the file. Errors travel as text, where an
 * empty string means success.
 */
#include "platform/render/Material.h"

#include "platform/core/Engine.h"
#include "platform/render/MaterialLibrary.h"

namespace engine {
namespace {

// Indexed by the value of MaterialPattern for both reading and writing, so the order must match
// the enum: "crosswalk" at index 3 is Crosswalk.
const std::vector<std::string> kPatternNames = {"none",      "windows", "road",
                                                "crosswalk", "tiles",   "stripes"};

std::string readPattern(MaterialPattern& out, const Json& j) {
  if (j.is_string())
    for (size_t i = 0; i < kPatternNames.size(); ++i)
      if (kPatternNames[i] == j.get<std::string>()) {
        out = static_cast<MaterialPattern>(i);
        return {};
      }
  // Reached by unknown names and by values that are not strings alike.
  return fmt::format("expected one of {}, got {}", fmt::join(kPatternNames, ", "), j.dump());
}

}  // namespace

MaterialPtr parseMaterial(const Json& json, const std::string& name, std::string* error) {
  auto fail = [&](const std::string& field, const std::string& what) -> MaterialPtr {
    if (error) *error = fmt::format("field \"{}\": {}", field, what);
    return nullptr;
  };
  if (!json.is_object()) return fail("(material)", "expected an object, got " + json.dump());
  auto m = std::make_shared<Material>();
  m->name = name;
  // The first bad or unknown field ends the parse and drops the half-filled material. Fields that
  // are absent keep the defaults of Material.
  for (auto& [key, value] : json.items()) {
    std::string err;
    if (key == "color")
      err = FieldTraits<Color>::fromJson(m->color, value, nullptr);
    else if (key == "emissive")
      err = FieldTraits<Color>::fromJson(m->emissive, value, nullptr);
    else if (key == "smoothness")
      err = FieldTraits<float>::fromJson(m->smoothness, value, nullptr);
    else if (key == "unlit")
      err = FieldTraits<bool>::fromJson(m->unlit, value, nullptr);
    else if (key == "pattern")
      err = readPattern(m->pattern, value);
    else if (key == "patternColor")
      err = FieldTraits<Color>::fromJson(m->patternColor, value, nullptr);
    else if (key == "patternScale") {
      err = FieldTraits<Vec2>::fromJson(m->patternScale, value, nullptr);
      // Sizes are checked only after a good read, so a value of the wrong type keeps its own
      // message.
      if (err.empty() && (m->patternScale.x <= 0 || m->patternScale.y <= 0))
        err = "both sizes must be above 0";
    } else
      err =
          "unknown field (known: color, emissive, smoothness, unlit, pattern, patternColor, "
          "patternScale)";
    if (!err.empty()) return fail(key, err);
  }
  // Out-of-range smoothness is pulled in rather than refused: 1.5 becomes 1.
  m->smoothness = glm::clamp(m->smoothness, 0.0f, 1.0f);
  return m;
}

Json materialToJson(const Material& m) {
  Json j;
  j["color"] = FieldTraits<Color>::toJson(m.color);
  j["emissive"] = FieldTraits<Color>::toJson(m.emissive);
  j["smoothness"] = m.smoothness;
  j["unlit"] = m.unlit;
  j["pattern"] = kPatternNames[static_cast<size_t>(m.pattern)];
  j["patternColor"] = FieldTraits<Color>::toJson(m.patternColor);
  j["patternScale"] = FieldTraits<Vec2>::toJson(m.patternScale);
  return j;
}

Json FieldTraits<MaterialPtr>::toJson(const MaterialPtr& m) {
  if (!m) return nullptr;
  // The name alone is enough to find a library material again; inline ones have an empty name and
  // are written out in full.
  if (!m->name.empty()) return m->name;
  return materialToJson(*m);
}

std::string FieldTraits<MaterialPtr>::fromJson(MaterialPtr& m, const Json& j, const RefResolver*) {
  if (j.is_null()) {
    m = nullptr;
    return {};
  }
  std::string error;
  if (j.is_object()) {
    // Parsed into a local first, so on an error `m` keeps the material it had.
    MaterialPtr parsed = parseMaterial(j, "", &error);
    if (!parsed) return "inline material: " + error;
    m = std::move(parsed);
    return {};
  }
  if (!j.is_string()) return "expected a material name or object, got " + j.dump();
  // Only names need an engine, for its content roots; null and inline objects are dealt with
  // above.
  if (!Engine::exists()) return "no engine to look up material \"" + j.get<std::string>() + "\"";
  MaterialPtr found = MaterialLibrary::instance().find(
      j.get<std::string>(), Engine::current().options().contentRoots, &error);
  if (!found) return error;
  m = std::move(found);
  return {};
}

}  // namespace engine
