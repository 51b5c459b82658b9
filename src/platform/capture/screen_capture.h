#pragma once

#include <filesystem>
#include <string_view>

namespace altar {

// All the game sees of screenshots: a service that saves the frame being drawn as a PNG
// under a plain file name. The renderer provides it (`world.service<ScreenCapture>()`), so
// game code never includes the renderer or its graphics library.
class ScreenCapture {
  public:
    // Saves the frame under the screenshot folder. The name comes from outside the code
    // (scripts, authored controls), so only a plain file name is taken; anything else is
    // refused with an error line and false.
    virtual bool captureName(std::string_view name) = 0;
    // The same into another folder (a scene's own export folder).
    virtual bool captureName(std::string_view name, const std::filesystem::path& folder) = 0;

  protected:
    ~ScreenCapture() = default;
};

}  // namespace altar
