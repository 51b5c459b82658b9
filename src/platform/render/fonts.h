#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "platform/render/draw_list.h"
#include "platform/render/sdl_handles.h"

namespace altar {

class Log;

// The text font opened at each pixel size in use, and the colour emoji font, which only
// comes in one size. A font given without a file is found through fontconfig by its family
// ("DejaVu Sans", "Noto Color Emoji"). Measures text with the real font metrics; when the font file
// cannot be opened (reported once) text is measured by an estimate and not drawn.
class Fonts : public TextMeasurer {
  public:
    static constexpr int kEmojiPointSize = 109;  // the one size of the colour emoji font
    static constexpr const char* kTextFamily = "DejaVu Sans";
    static constexpr const char* kEmojiFamily = "Noto Color Emoji";

    // The file fontconfig picks for a family, or empty when it has none of that family.
    static std::filesystem::path find(const std::string& family);

    Fonts(std::filesystem::path textFont, std::filesystem::path emojiFont, Log& log);

    // The text font at a size (clamped to 1..400 pixels), or none.
    TTF_Font* text(float size);
    TTF_Font* emoji();

    Vec2 measure(const std::string& text, float fontSize) const override;
    // Height of one line at a size.
    float lineHeight(float fontSize) const;

  private:
    static int pixelSize(float size);

    std::filesystem::path textPath_;
    std::filesystem::path emojiPath_;
    Log& log_;
    TtfLibrary library_;
    mutable std::map<int, FontPtr> text_;
    FontPtr emoji_;
    mutable bool textFailed_ = false;
    bool emojiTried_ = false;

    TTF_Font* open(int size) const;
};

}  // namespace altar
