// JSON helpers: parsing any text, dumping what was parsed, and the member readers.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/json/json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto value = altar::parseJson(text, &error);
    if (!value) {
        return 0;
    }
    const std::string dumped = altar::dumpJson(*value);
    // What was written reads back as the same document.
    const auto again = altar::parseJson(dumped, &error);
    if (!again || *again != *value) {
        __builtin_trap();
    }
    if (value->is_object()) {
        for (const auto& [key, member] : value->items()) {
            (void)member;
            altar::stringMember(*value, key, &error);
            altar::intMember(*value, key, &error);
            altar::boolMember(*value, key, &error);
        }
    }
    return 0;
}
