// Recordings: any text is a recording or a reason why not; a recording writes a text that
// reads back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/recording.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (const auto recording = altar::Recording::fromText(text, error)) {
        altar::Recording::fromText(recording->toText(), error);
    }
    return 0;
}
