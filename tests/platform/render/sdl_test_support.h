#pragma once

#include <cstdlib>
#include <filesystem>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>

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

// A fresh folder under the system's temporary folder, removed with this object.
class TempFolder {
public:
    explicit TempFolder(const std::string& tag) {
        path_ = std::filesystem::temp_directory_path() /
                ("altar-" + tag + "-" + std::to_string(::getpid()) + "-" +
                 std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace altar::test_support
