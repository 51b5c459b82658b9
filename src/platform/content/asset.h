#pragma once

#include <string>

namespace altar {

// Base of authored data assets (items, recipes, nodes, settings, sprites, sounds, templates).
// An asset is loaded once by its resource path and shared read-only by every reference, so
// two references name the same kind exactly when they point at the same asset.
class Asset {
  public:
    Asset() = default;
    virtual ~Asset() = default;
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;

    // "ItemSO/Apple": the path it was loaded by; empty for assets made in code.
    const std::string& resourcePath() const { return resourcePath_; }
    // The last segment of the resource path, as the savers store it.
    std::string assetName() const;
    void setResourcePath(std::string path) { resourcePath_ = std::move(path); }

  private:
    std::string resourcePath_;
};

inline std::string Asset::assetName() const {
    const auto slash = resourcePath_.rfind('/');
    return slash == std::string::npos ? resourcePath_ : resourcePath_.substr(slash + 1);
}

}  // namespace altar
