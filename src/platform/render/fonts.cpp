/*
 * Finds font files, opens them through SDL_ttf and measures text. The constructor fills in missing
 * paths through fontconfig, but the files are opened on first use. text, measure and lineHeight
 * all go through open, which keeps one text font per whole pixel size, so they work from the same
 * metrics. Failures are logged and remembered, and measuring then goes by estimates.
 */
#include "platform/render/fonts.h"

#include <algorithm>
#include <cmath>

#include <fontconfig/fontconfig.h>

#include "platform/log/log.h"

namespace altar {

std::filesystem::path Fonts::find(const std::string& family) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr) {
        return {};
    }
    std::filesystem::path found;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
        FcChar8* matchedFamily = nullptr;
        FcChar8* file = nullptr;
        // fontconfig always offers some font; only one of the family asked for will do.
        if (FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch &&
            FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
            FcStrCmpIgnoreCase(matchedFamily, reinterpret_cast<const FcChar8*>(family.c_str())) ==
                0) {
            // The string belongs to match, so it is copied into the path before the pattern is
            // destroyed.
            found = reinterpret_cast<const char*>(file);
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return found;
}

Fonts::Fonts(std::filesystem::path textFont, std::filesystem::path emojiFont, Log& log)
    : textPath_(std::move(textFont)), emojiPath_(std::move(emojiFont)), log_(log) {
    for (auto [path, family] : {std::pair{&textPath_, kTextFamily}, {&emojiPath_, kEmojiFamily}}) {
        // A path that was given is kept without a check; if it is wrong, that shows when the font
        // is opened.
        if (path->empty()) {
            *path = find(family);
            if (path->empty()) {
                log_.error(std::string("Fonts: fontconfig finds no \"") + family + "\" font");
            }
        }
    }
    if (!library_.started()) {
        log_.error(std::string("Fonts: cannot start the font library: ") + TTF_GetError());
        textFailed_ = true;
    }
}

int Fonts::pixelSize(float size) {
    // 13.6 and 14.4 both become 14 and share one cached font; 0 becomes 1.
    return std::clamp(static_cast<int>(std::lround(size)), 1, 400);
}

// The returned font stays owned by text_, so callers must not close it. A failed open sets
// textFailed_, and later calls for any size return null without another attempt or log line.
TTF_Font* Fonts::open(int size) const {
    if (textFailed_) {
        return nullptr;
    }
    auto it = text_.find(size);
    if (it != text_.end()) {
        return it->second.get();
    }
    FontPtr font(TTF_OpenFont(textPath_.string().c_str(), size));
    if (!font) {
        log_.error("Fonts: cannot open \"" + textPath_.string() + "\": " + TTF_GetError());
        textFailed_ = true;
        return nullptr;
    }
    return text_.emplace(size, std::move(font)).first->second.get();
}

TTF_Font* Fonts::text(float size) {
    return open(pixelSize(size));
}

TTF_Font* Fonts::emoji() {
    if (!emojiTried_) {
        // Set before the attempt, so a failure is logged once and later calls just return null.
        emojiTried_ = true;
        if (library_.started()) {
            emoji_.reset(TTF_OpenFont(emojiPath_.string().c_str(), kEmojiPointSize));
        }
        if (!emoji_) {
            log_.error("Fonts: cannot open \"" + emojiPath_.string() + "\": " + TTF_GetError());
        }
    }
    return emoji_.get();
}

Vec2 Fonts::measure(const std::string& text, float fontSize) const {
    TTF_Font* font = open(pixelSize(fontSize));
    const float estimateWidth = 0.55f * fontSize;
    const float lineSkip =
        font != nullptr ? static_cast<float>(TTF_FontLineSkip(font)) : fontSize * 1.2f;
    float width = 0;
    int lines = 0;
    std::size_t start = 0;
    // The <= lets empty text count as one line and gives a trailing newline an empty line of its
    // own, so "a" followed by a newline measures two lines high.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        int w = 0;
        if (font != nullptr) {
            TTF_SizeUTF8(font, line.c_str(), &w, nullptr);
        } else {
            // Counts bytes, not characters: ten bytes at size 20 come to a width of 110.
            w = static_cast<int>(estimateWidth * static_cast<float>(line.size()));
        }
        width = std::max(width, static_cast<float>(w));
        ++lines;
        start = end + 1;
    }
    return {width, lineSkip * static_cast<float>(lines)};
}

float Fonts::lineHeight(float fontSize) const {
    TTF_Font* font = open(pixelSize(fontSize));
    return font != nullptr ? static_cast<float>(TTF_FontLineSkip(font)) : fontSize * 1.2f;
}

}  // namespace altar
