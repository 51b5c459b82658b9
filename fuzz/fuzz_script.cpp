// Automation scripts: any text parses into commands or line-numbered errors.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/automation/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = altar::parseScript(text, "fuzz.txt");
    // The results are dropped on purpose: each argument, whatever its command, goes through the
    // path check so that the check meets arbitrary text as well.
    for (const auto& command : parsed.commands) {
        for (const auto& arg : command.args) {
            altar::isFolderRelativePath(arg);
        }
    }
    return 0;
}
