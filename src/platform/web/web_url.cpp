#include "platform/web/web_url.h"

#include <string>

#include <curl/curl.h>

namespace altar {

bool isWebUrl(std::string_view url) {
    for (const char c : url) {
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) {
            return false;
        }
    }
    // curl tolerates "https:///host"; an address this game opens names its host plainly.
    const auto separator = url.find("://");
    if (separator == std::string_view::npos || url.substr(separator + 3, 1) == "/") {
        return false;
    }
    CURLU* parsed = curl_url();
    if (parsed == nullptr) {
        return false;
    }
    bool ok = false;
    // Without CURLU_GUESS_SCHEME curl refuses addresses that do not name their scheme.
    if (curl_url_set(parsed, CURLUPART_URL, std::string(url).c_str(), 0) == CURLUE_OK) {
        char* scheme = nullptr;
        char* host = nullptr;
        if (curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
            const std::string_view name(scheme);
            ok = (name == "http" || name == "https") && host[0] != '\0';
        }
        curl_free(scheme);
        curl_free(host);
    }
    curl_url_cleanup(parsed);
    return ok;
}

}  // namespace altar
