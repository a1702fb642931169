#pragma once
// How a surface looks: a colour, an emissive glow and an optional procedural
// pattern (building windows, road markings, tiles). Materials are shared and
// immutable; a renderer holds a list of them, one per slot.
//
// In files a material is either the name of content/materials/<Name>.json or
// an inline object with the same fields: {"color": "#b5563c", "pattern": "windows"}.

#include <memory>
#include <string>

#include "platform/core/FieldTraits.h"

namespace engine {

enum class MaterialPattern { None, Windows, Road, Crosswalk, Tiles, Stripes };

struct Material {
  std::string name;  // empty for an inline material
  Color color{0.8f, 0.8f, 0.8f, 1};
  Color emissive{0, 0, 0, 1};  // added light, independent of the scene's lights
  float smoothness = 0.2f;     // 0 matte .. 1 glossy highlight
  bool unlit = false;          // drawn at its colour, without lights, shadows or fog
  MaterialPattern pattern = MaterialPattern::None;
  Color patternColor{0.1f, 0.1f, 0.1f, 1};
  // Size of one pattern cell in metres (windows: spacing and storey height).
  Vec2 patternScale{3, 3};
};

using MaterialPtr = std::shared_ptr<const Material>;

// Reads a material object; on error returns nullptr and sets `error` to
// "field \"x\": what was wrong".
MaterialPtr parseMaterial(const Json& json, const std::string& name, std::string* error);
Json materialToJson(const Material& material);

// Material fields in components: a material name, an inline object, or null.
template <>
struct FieldTraits<MaterialPtr> {
  static constexpr FieldKind kind = FieldKind::String;
  static std::string detail() { return "Material"; }
  static Json toJson(const MaterialPtr& m);
  static std::string fromJson(MaterialPtr& m, const Json& j, const RefResolver*);
};

}  // namespace engine
