/*
 * Runs HTTP requests side by side on one curl multi handle: send sets up a Transfer, and pump
 * moves the transfers forward and runs the callbacks. A request, even a refused one, stays in
 * transfers_ until pump takes it for delivery or cancel drops it, while finished_ queues the ids
 * whose results are ready. Refusals go through the same queue, so send does not run a callback
 * itself. Curl holds pointers into the Transfer, which therefore lives behind a unique_ptr and
 * must leave the multi handle before it is destroyed.
 */
#include "platform/web/web_client.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>

#include <curl/curl.h>

#include "platform/web/web_url.h"

namespace altar {
namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    // The casts matter: tolower is undefined for negative values, which a plain char above 127 can
    // have.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool hasHeader(const std::vector<WebHeader>& headers, std::string_view key) {
    return std::any_of(headers.begin(), headers.end(),
                       [&](const WebHeader& h) { return equalsIgnoringCase(h.key, key); });
}

// A line break would start another header line, and a zero byte would cut the text where curl
// reads it as a C string.
bool hasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos ||
           text.find('\0') != std::string_view::npos;
}

// A parameter with an empty data block counts as a plain field, so its value is sent as text and
// not as a file name.
bool isFileField(const WebParam& param) {
    return param.data.has_value() && !param.data->empty();
}

std::string methodName(WebMethod method) {
    switch (method) {
        case WebMethod::Get:
            return "GET";
        case WebMethod::Post:
            return "POST";
        case WebMethod::Put:
            return "PUT";
    }
    return "GET";
}

}  // namespace

WebRequest webGet(std::string url, std::vector<WebHeader> headers) {
    return {WebMethod::Get, std::move(url), std::move(headers), {}, {}};
}

WebRequest webPostForm(std::string url, std::vector<WebParam> form,
                       std::vector<WebHeader> headers) {
    return {WebMethod::Post, std::move(url), std::move(headers), std::move(form), {}};
}

WebRequest webPut(std::string url, std::string body, std::vector<WebHeader> headers) {
    return {WebMethod::Put, std::move(url), std::move(headers), {}, std::move(body)};
}

struct WebClient::Transfer {
    WebRequestId id = 0;
    WebCallback onDone;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    curl_mime* mime = nullptr;
    bool active = false;  // added to the multi handle
    std::size_t maxAnswerBytes = 0;
    bool tooLarge = false;
    std::string body;
    std::string statusLine;
    char errorText[CURL_ERROR_SIZE] = {};
    WebResult result;

    static std::size_t onAnswerData(char* data, std::size_t size, std::size_t count, void* user) {
        auto& transfer = *static_cast<Transfer*>(user);
        const std::size_t bytes = size * count;
        // Tested before appending, so the body stays within the limit: with a limit of 1000 and
        // 900 held, a chunk of 200 is turned away whole. The error return ends the transfer, and
        // tooLarge lets finish tell this cause from other write errors.
        if (transfer.body.size() + bytes > transfer.maxAnswerBytes) {
            transfer.tooLarge = true;
            return CURL_WRITEFUNC_ERROR;
        }
        transfer.body.append(data, bytes);
        return bytes;
    }

    // Keeps the status line of the last answer (after redirects and "100 Continue"), which is
    // the error text of an HTTP failure.
    static std::size_t onAnswerHeader(char* data, std::size_t size, std::size_t count, void* user) {
        auto& transfer = *static_cast<Transfer*>(user);
        std::string_view line(data, size * count);
        if (line.substr(0, 5) == "HTTP/") {
            while (!line.empty() &&
                   (line.back() == '\n' || line.back() == '\r' || line.back() == ' ')) {
                line.remove_suffix(1);
            }
            transfer.statusLine = std::string(line);
        }
        // Curl aborts when a callback reports fewer bytes than it was given, so ignored lines are
        // counted as taken too.
        return size * count;
    }

    ~Transfer() {
        // The easy handle still refers to the mime data and the header list, so it goes first.
        // Both free functions below accept null.
        if (easy != nullptr) {
            curl_easy_cleanup(easy);
        }
        curl_mime_free(mime);
        curl_slist_free_all(headers);
    }
};

WebClient::WebClient(Log& log, WebSettings settings) : log_(log), settings_(std::move(settings)) {
    // Curl counts these calls, so the destructor makes its matching cleanup call even when the
    // multi handle could not be created.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
    if (multi_ == nullptr) {
        log_.error("Web requests unavailable: cannot start the transfer engine");
    }
}

WebClient::~WebClient() {
    // Order matters: easy handles leave the multi handle, then they are freed, then the multi
    // handle goes. Callbacks still waiting are dropped without being run.
    for (auto& [id, transfer] : transfers_) {
        if (transfer->active) {
            curl_multi_remove_handle(multi_, transfer->easy);
        }
    }
    transfers_.clear();
    if (multi_ != nullptr) {
        curl_multi_cleanup(multi_);
    }
    curl_global_cleanup();
}

WebRequestId WebClient::send(WebRequest request, WebCallback onDone) {
    auto owned = std::make_unique<Transfer>();
    Transfer& transfer = *owned;
    transfer.id = nextId_++;
    transfer.onDone = std::move(onDone);
    transfer.maxAnswerBytes = settings_.maxAnswerBytes;
    // Entered before the checks, because pump finds a refused request's callback through this map.
    transfers_.emplace(transfer.id, std::move(owned));

    if (!isWebUrl(request.url)) {
        refuse(transfer, "'" + request.url + "' is not an http or https address");
    } else if (multi_ == nullptr) {
        refuse(transfer, "the transfer engine did not start");
    } else if (configure(transfer, request)) {
        // When configure returns false it has already queued the refusal, so that case needs no
        // branch of its own.
        if (curl_multi_add_handle(multi_, transfer.easy) == CURLM_OK) {
            transfer.active = true;
        } else {
            refuse(transfer, "cannot start the transfer of " + methodName(request.method) + " " +
                                 request.url);
        }
    }
    return transfer.id;
}

// Queues a failed result with status 0; the callback runs at the next pump, which delivers queued
// results even without a multi handle.
void WebClient::refuse(Transfer& transfer, std::string reason) {
    log_.error("Web request refused: " + reason);
    transfer.result = WebResult{false, 0, {}, std::move(reason)};
    finished_.push_back(transfer.id);
}

bool WebClient::configure(Transfer& transfer, const WebRequest& request) {
    // A colon in the name would move the point where the value begins: name "X:Y" with value "1"
    // would be read as header X with value "Y: 1".
    for (const auto& header : request.headers) {
        if (header.key.empty() || header.key.find(':') != std::string::npos ||
            hasLineBreak(header.key) || hasLineBreak(header.value)) {
            refuse(transfer, "header '" + header.key + "' of " + request.url +
                                 " has a bad name or a line break");
            return false;
        }
    }
    CURL* easy = curl_easy_init();
    if (easy == nullptr) {
        refuse(transfer, "cannot prepare the transfer of " + request.url);
        return false;
    }
    // Stored at once, so the Transfer's destructor frees the handle however the request ends.
    transfer.easy = easy;

    // This is how pump gets from a finished curl handle back to its Transfer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    // Keeps curl from using signals for its timeouts, as those would affect the whole process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // The address was checked in send, but a redirect names a new one, which needs the same limit.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // With redirects off, a 302 is itself the final answer, and finish reports it as ok because it
    // is below 400.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, settings_.maxRedirects > 0 ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, settings_.maxRedirects);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(settings_.connectTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(settings_.totalTimeout.count()));
    // Refuses an announced oversized answer before it arrives; onAnswerData catches the rest.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(settings_.maxAnswerBytes));
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, settings_.verifyTls ? 1L : 0L);
    // This option is not a plain switch: 2 demands that the certificate's name match the host.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, settings_.verifyTls ? 2L : 0L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, settings_.userAgent.c_str());
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Transfer::onAnswerData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, Transfer::onAnswerHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorText);

    auto addHeader = [&](const std::string& line) {
        // Curl copies the line, so temporary strings may be passed.
        transfer.headers = curl_slist_append(transfer.headers, line.c_str());
    };
    // Bodies go at once instead of after a one-second wait for "100 Continue".
    if (!hasHeader(request.headers, "Expect")) {
        addHeader("Expect:");
    }
    for (const auto& header : request.headers) {
        // "Name:" would tell curl to drop the header; "Name;" sends it with an empty value.
        addHeader(header.value.empty() ? header.key + ";" : header.key + ": " + header.value);
    }

    switch (request.method) {
        case WebMethod::Get:
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
            break;
        case WebMethod::Post: {
            // One file field turns the whole form into multipart, with plain fields as parts
            // beside it; otherwise the form is sent URL-encoded.
            if (std::any_of(request.form.begin(), request.form.end(), isFileField)) {
                transfer.mime = curl_mime_init(easy);
                for (const auto& param : request.form) {
                    curl_mimepart* part = curl_mime_addpart(transfer.mime);
                    curl_mime_name(part, param.key.c_str());
                    if (isFileField(param)) {
                        // The bytes are copied and their size is given, so data may contain zeros
                        // and the request may go away after send.
                        curl_mime_data(part, reinterpret_cast<const char*>(param.data->data()),
                                       param.data->size());
                        curl_mime_filename(part, param.value.c_str());
                        curl_mime_type(part, "application/octet-stream");
                    } else {
                        curl_mime_data(part, param.value.data(), param.value.size());
                    }
                }
                curl_easy_setopt(easy, CURLOPT_MIMEPOST, transfer.mime);
                break;
            }
            std::string encoded;
            for (const auto& param : request.form) {
                // Escaping keeps separators inside values apart from real ones: key "q" with value
                // "a b&c" becomes "q=a%20b%26c".
                char* key =
                    curl_easy_escape(easy, param.key.data(), static_cast<int>(param.key.size()));
                char* value = curl_easy_escape(easy, param.value.data(),
                                               static_cast<int>(param.value.size()));
                if (!encoded.empty()) {
                    encoded += '&';
                }
                encoded +=
                    std::string(key != nullptr ? key : "") + "=" + (value != nullptr ? value : "");
                curl_free(key);
                curl_free(value);
            }
            // The size must be set before the copy below, since curl then copies exactly that many
            // bytes; the copy is needed because encoded ends with this block.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(encoded.size()));
            curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, encoded.c_str());
            if (!hasHeader(request.headers, "Content-Type")) {
                addHeader("Content-Type: application/x-www-form-urlencoded");
            }
            break;
        }
        case WebMethod::Put:
            // The body travels as post fields and this just replaces the method word. Post fields
            // would also bring a form content type, hence the default set below.
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT");
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(request.body.size()));
            curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
            if (!hasHeader(request.headers, "Content-Type")) {
                addHeader("Content-Type: text/plain; charset=utf-8");
            }
            break;
    }
    // Set last, once the list is complete. Curl does not copy it, so the Transfer keeps it until
    // the easy handle is gone.
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);
    return true;
}

// Turns curl's outcome into the caller's result. An HTTP failure such as 404 keeps its status and
// body with ok false; a failed transfer reports status 0 and an error text.
void WebClient::finish(Transfer& transfer, int code) {
    WebResult& result = transfer.result;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &result.status);
    if (code == CURLE_OK) {
        result.body = std::move(transfer.body);
        result.ok = result.status < 400;
        if (!result.ok) {
            result.error = !transfer.statusLine.empty() ? transfer.statusLine
                                                        : "HTTP " + std::to_string(result.status);
        }
    } else if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        // Two ways lead here: curl refused the announced size, or onAnswerData stopped an answer
        // that outgrew the limit.
        result.error = "answer larger than " + std::to_string(settings_.maxAnswerBytes) + " bytes";
    } else {
        // The buffer holds the more specific text but may be empty, so the general text for the
        // code stands in.
        result.error = transfer.errorText[0] != '\0'
                           ? std::string(transfer.errorText)
                           : std::string(curl_easy_strerror(static_cast<CURLcode>(code)));
    }
    if (!result.ok) {
        // A transfer can break after its headers came in, say a timeout following a 200; the
        // status is cleared so it does not look like a complete answer.
        result.status = code == CURLE_OK ? result.status : 0;
    }
    transfer.body.clear();
    transfer.body.shrink_to_fit();
}

void WebClient::pump() {
    if (multi_ != nullptr && !transfers_.empty()) {
        int running = 0;
        // Does the work that is possible now and returns without waiting for the network.
        curl_multi_perform(multi_, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            Transfer* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            const CURLcode code = message->data.result;  // read before the message is released
            curl_multi_remove_handle(multi_, message->easy_handle);
            if (transfer != nullptr) {
                // Marks the handle as removed, so neither cancel nor the destructor takes it out a
                // second time.
                transfer->active = false;
                finish(*transfer, code);
                finished_.push_back(transfer->id);
            }
        }
    }

    // Callbacks may send or cancel; a cancel of a request ended in this same pump still wins.
    std::vector<WebRequestId> ready;
    // Callbacks can add to finished_, for instance by sending a request that is refused; the swap
    // keeps the loop's list fixed and leaves those for the next pump.
    ready.swap(finished_);
    for (const WebRequestId id : ready) {
        const auto it = transfers_.find(id);
        if (it == transfers_.end()) {
            continue;
        }
        // Taken out of the map before the callback runs, so the callback can send or cancel
        // without invalidating anything used here; cancelling its own id returns false.
        std::unique_ptr<Transfer> transfer = std::move(it->second);
        transfers_.erase(it);
        if (transfer->onDone) {
            transfer->onDone(transfer->result);
        }
    }
}

bool WebClient::cancel(WebRequestId id) {
    const auto it = transfers_.find(id);
    if (it == transfers_.end()) {
        return false;
    }
    if (it->second->active) {
        curl_multi_remove_handle(multi_, it->second->easy);
    }
    // The callback is destroyed without being run. The id may still be queued in finished_, where
    // pump skips it because the lookup fails.
    transfers_.erase(it);
    return true;
}

// Pumps at least once, even with a zero timeout. Requests sent by callbacks count as well, so it
// goes on until the map is empty or time runs out.
bool WebClient::pumpUntilIdle(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        pump();
        if (transfers_.empty()) {
            return true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return false;
        }
        if (multi_ == nullptr) {
            return false;
        }
        // Wakes early when a socket is ready and otherwise waits at most 50 ms: with 120 ms left
        // it waits up to 50, with 20 left up to 20.
        curl_multi_poll(multi_, nullptr, 0, static_cast<int>(std::min<long long>(left.count(), 50)),
                        nullptr);
    }
}

}  // namespace altar
