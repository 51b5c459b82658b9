/*
 * Keeps a material's properties and finds them by a 32-bit hash of their name. The main colour and
 * main texture have fields of their own, checked by name before a list is searched; other
 * properties sit in lists scanned from the front. Floats can also be set by bare id, and those
 * without a named entry go to a separate list. The setters are const and write mutable members, so
 * whoever shares the object sees the change until clone() separates a copy.
 */
#include "platform/render/material.h"

#include <algorithm>

namespace altar {

namespace {
constexpr std::string_view kColor = "_Color";
constexpr std::string_view kMainTex = "_MainTex";

template <class List>
auto* findById(List& list, std::int32_t id) {
    // Hashes the stored names on each search, so entries need no id of their own. Two names with
    // the same hash count as one property, and the first in the list wins.
    auto it = std::find_if(list.begin(), list.end(),
                           [id](const auto& p) { return Material::propertyToId(p.name) == id; });
    return it == list.end() ? nullptr : &*it;
}
}  // namespace

std::int32_t Material::propertyToId(std::string_view name) {
    // FNV-1a: the same number on every run and platform, so ids may be kept in constants.
    std::uint32_t h = 2166136261u;
    for (const char c : name) {
        // Without the cast, bytes above 127 would be sign-extended where char is signed, giving
        // other ids there.
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    return static_cast<std::int32_t>(h);
}

bool Material::hasProperty(std::string_view name) const {
    const auto id = propertyToId(name);
    return name == kColor || name == kMainTex || findById(floats, id) != nullptr ||
           findById(colors, id) != nullptr || findById(textures, id) != nullptr;
}

float Material::getFloat(std::int32_t id) const {
    if (const auto* p = findById(floats, id)) {
        return p->value;
    }
    for (const auto& [key, value] : unnamedFloats_) {
        if (key == id) {
            return value;
        }
    }
    return 0;
}

void Material::setFloat(std::string_view name, float value) const {
    if (auto* p = findById(floats, propertyToId(name))) {
        p->value = value;
        return;
    }
    // The named entry now answers for this id, because both getFloat and setFloat search the named
    // list before the id-keyed one.
    floats.push_back({std::string(name), value});
}

void Material::setFloat(std::int32_t id, float value) const {
    if (auto* p = findById(floats, id)) {
        p->value = value;
        return;
    }
    for (auto& [key, stored] : unnamedFloats_) {
        if (key == id) {
            stored = value;
            return;
        }
    }
    unnamedFloats_.emplace_back(id, value);
}

Color Material::getColor(std::string_view name) const {
    if (name == kColor) {
        return color;
    }
    const auto* p = findById(colors, propertyToId(name));
    return p != nullptr ? p->value : Color::clear();
}

void Material::setColor(std::string_view name, Color value) const {
    if (name == kColor) {
        color = value;
        return;
    }
    if (auto* p = findById(colors, propertyToId(name))) {
        p->value = value;
        return;
    }
    colors.push_back({std::string(name), value});
}

const Sprite* Material::getTexture(std::string_view name) const {
    if (name == kMainTex) {
        return mainTexture;
    }
    const auto* p = findById(textures, propertyToId(name));
    return p != nullptr ? p->texture : nullptr;
}

void Material::setTexture(std::string_view name, const Sprite* texture) const {
    if (name == kMainTex) {
        mainTexture = texture;
        return;
    }
    if (auto* p = findById(textures, propertyToId(name))) {
        p->texture = texture;
        return;
    }
    textures.push_back({std::string(name), texture});
}

std::unique_ptr<Material> Material::clone() const {
    auto m = std::make_unique<Material>();
    m->shader = shader;
    m->color = color;
    // Copies the pointer, not the sprite: both materials refer to the same picture.
    m->mainTexture = mainTexture;
    m->floats = floats;
    m->colors = colors;
    m->textures = textures;
    m->unnamedFloats_ = unnamedFloats_;
    // A path "Stone" becomes "Stone (Instance)", while a material without a path gives a copy
    // without one.
    m->setResourcePath(resourcePath().empty() ? std::string() : resourcePath() + " (Instance)");
    return m;
}

}  // namespace altar
