// The simulated ad network's settings: a settings file (--ads-sim, the content's) and a
// script's "sim ads KEY VALUE" line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/adsdk/ad_network_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    altar::AdNetworkSettings fromFile;
    std::string why;
    if (!fromFile.apply(text, &why) && why.empty()) {
        __builtin_trap();  // a refusal always says why
    }
    // The same text as a script's key and value, split at the first space.
    altar::AdNetworkSettings fromScript;
    const auto space = text.find(' ');
    const std::string_view key = text.substr(0, space);
    const std::string_view value = space == std::string_view::npos ? "" : text.substr(space + 1);
    const altar::AdNetworkSettings before = fromScript;
    if (!fromScript.set(key, value, &why) && (fromScript.latencyFrames != before.latencyFrames ||
                                              fromScript.mediation != before.mediation)) {
        __builtin_trap();  // a refused setting changes nothing
    }
    if (fromScript.latencyFrames < 1 || fromFile.latencyFrames < 1) {
        __builtin_trap();
    }
    return 0;
}
