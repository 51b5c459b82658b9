// Save files: any text is a save record or a problem naming the field.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "map/record_json.h"
#include "map/save_object.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string problem;
    if (const auto record = altar::readRecordText<altar::SaveObject>(text, &problem)) {
        altar::writeRecordText(*record);
    }
    return 0;
}
