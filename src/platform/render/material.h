#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/content/asset.h"
#include "platform/math/color.h"

namespace altar {

class Sprite;

struct MaterialFloat {
    std::string name;
    float value = 0;
    template <class F>
    static void describe(F& f) {
        f.field("name", &MaterialFloat::name);
        f.field("value", &MaterialFloat::value);
    }
};
struct MaterialColor {
    std::string name;
    Color value;
    template <class F>
    static void describe(F& f) {
        f.field("name", &MaterialColor::name);
        f.field("value", &MaterialColor::value);
    }
};
struct MaterialTexture {
    std::string name;
    const Sprite* texture = nullptr;
    template <class F>
    static void describe(F& f) {
        f.field("name", &MaterialTexture::name);
        f.field("texture", &MaterialTexture::texture);
    }
};

// How a surface looks: a shader name and named float, colour and texture properties, with
// the main colour ("_Color") and main texture ("_MainTex") as shortcuts.
//
// A material is one live object shared by every renderer that references it: effects change
// its properties at run time (a ground effect's sequence value) and every user sees the
// change at once. So its property values are writable through any reference, including the
// read-only references that content hands out; a renderer's material() makes a private copy
// for changes meant for one object only.
class Material : public Asset {
  public:
    std::string shader = "Standard";
    mutable Color color = Color::white();
    mutable const Sprite* mainTexture = nullptr;
    mutable std::vector<MaterialFloat> floats;
    mutable std::vector<MaterialColor> colors;
    mutable std::vector<MaterialTexture> textures;

    template <class F>
    static void describe(F& f) {
        f.field("shader", &Material::shader);
        f.field("color", &Material::color);
        f.field("mainTexture", &Material::mainTexture);
        f.field("floats", &Material::floats);
        f.field("colors", &Material::colors);
        f.field("textures", &Material::textures);
    }

    // A stable number for a property name, to look properties up without the text.
    static std::int32_t propertyToId(std::string_view name);

    bool hasProperty(std::string_view name) const;
    // Unknown properties read as 0, clear, or no texture.
    float getFloat(std::string_view name) const { return getFloat(propertyToId(name)); }
    float getFloat(std::int32_t id) const;
    // Sets, adding the property when the material has none of that name yet.
    void setFloat(std::string_view name, float value) const;
    void setFloat(std::int32_t id, float value) const;
    Color getColor(std::string_view name) const;
    void setColor(std::string_view name, Color value) const;
    const Sprite* getTexture(std::string_view name) const;
    void setTexture(std::string_view name, const Sprite* texture) const;

    // An independent copy with the same values, named after this one.
    std::unique_ptr<Material> clone() const;

  private:
    // Floats set by id for which the material has no property of that name: kept by id.
    mutable std::vector<std::pair<std::int32_t, float>> unnamedFloats_;
};

}  // namespace altar
