// Number texts: the whole-text parsers, the one-decimal formatting of what they read, decimal
// integers inside records and the input-event lines of recordings.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/input/input_event.h"
#include "platform/json/json.h"
#include "platform/text/number_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    altar::parseInt32(text);
    altar::parseInt64(text);
    altar::parseDecimalInt64(text);
    if (const auto d = altar::parseDouble(text)) {
        if (!std::isfinite(*d)) {
            __builtin_trap();  // the parser promises finite values only
        }
        altar::formatOneDecimal(*d);
        altar::formatPercentOneDecimal(*d);
        altar::formatShortest(*d);
        altar::roundHalfEven(*d);
    }
    if (const auto event = altar::parseInputEvent(text)) {
        // A parsed event writes a line that parses back.
        if (!altar::parseInputEvent(altar::formatInputEvent(*event))) {
            __builtin_trap();
        }
    }
    return 0;
}
