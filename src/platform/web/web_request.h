#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace altar {

struct WebHeader {
    std::string key;
    std::string value;
};

// One field of a form. With `data` (non-empty) it is a file field: the bytes, sent under the
// file name `value`; otherwise a text field.
struct WebParam {
    std::string key;
    std::string value;
    std::optional<std::vector<std::uint8_t>> data;
};

enum class WebMethod { Get, Post, Put };

struct WebRequest {
    WebMethod method = WebMethod::Get;
    std::string url;
    std::vector<WebHeader> headers;
    std::vector<WebParam> form;  // Post: sent URL-encoded, or as multipart when a file is in it
    std::string body;            // Put: sent as is (UTF-8 text)
};

WebRequest webGet(std::string url, std::vector<WebHeader> headers = {});
WebRequest webPostForm(std::string url, std::vector<WebParam> form,
                       std::vector<WebHeader> headers = {});
WebRequest webPut(std::string url, std::string body, std::vector<WebHeader> headers = {});

// The outcome of one request. ok only for a completed answer with a status below 400. For an
// HTTP error, `error` is the server's status line ("HTTP/1.1 404 Not Found") and `body` what it
// sent with it; for any other failure `status` is 0 when no answer came, `body` is empty and
// `error` says what went wrong ("Connection refused ...", "Operation timed out ...",
// "answer larger than 1048576 bytes", "'ftp://...' is not an http or https address").
struct WebResult {
    bool ok = false;
    long status = 0;
    std::string body;
    std::string error;
};

using WebRequestId = std::uint64_t;  // 0 is never a request
using WebCallback = std::function<void(const WebResult&)>;

// Safe defaults; tests shorten the times and the size cap.
struct WebSettings {
    std::chrono::milliseconds connectTimeout{10'000};
    std::chrono::milliseconds totalTimeout{30'000};  // the whole exchange, answer included
    std::size_t maxAnswerBytes = 1024 * 1024;        // larger answers are cut off and fail
    bool verifyTls = true;                           // certificate and host name
    long maxRedirects = 5;                           // followed only to http and https
    std::string userAgent = "altarcraft";
};

}  // namespace altar
