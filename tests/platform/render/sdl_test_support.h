#pragma once

#include "support/temp_folder.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "platform/log/log.h"

namespace altar::test_support {

// SDL in tests never needs a display or a sound card: the dummy drivers stand in.
inline void useDummySdlDrivers() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// Log lines holding a fragment, for lines that end in a system's own error text.
inline std::size_t linesContaining(const Log& log, std::string_view fragment,
                                   LogLevel level = LogLevel::Error) {
    std::size_t n = 0;
    for (const auto& line : log.captured()) {
        n += line.level == level && line.text.find(fragment) != std::string::npos ? 1 : 0;
    }
    return n;
}

// Writes a mono 16-bit WAV file of a steady tone lasting `seconds`.
inline void writeToneWav(const std::filesystem::path& path, float seconds, int rate = 8000) {
    const auto frames = static_cast<std::uint32_t>(seconds * static_cast<float>(rate));
    std::vector<std::uint8_t> bytes;
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        bytes.push_back(static_cast<std::uint8_t>(v));
        bytes.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(t[i]));
    };
    tag("RIFF");
    u32(36 + frames * 2);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(frames * 2);
    for (std::uint32_t i = 0; i < frames; ++i) {
        // A square wave: loud enough to see in a mix, simple to check.
        u16(static_cast<std::uint16_t>((i / 20) % 2 == 0 ? 8000 : -8000));
    }
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

using TempFolder = altar::testing::TempFolder;

}  // namespace altar::test_support
