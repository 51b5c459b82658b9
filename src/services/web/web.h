#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/json/json.h"
#include "platform/web/web_request.h"

namespace altar {

class World;

// The services' small HTTP layer over the platform's web client. Requests run beside the
// frame loop and complete on the main thread in a later frame; an answer that comes after
// the Web component is gone is dropped.
//
// The operations are class-wide and take the world; without the component each logs
// "Web not activated" and sends nothing. Addresses and bodies are logged through
// loggableUrl / loggableText (no passwords, no control characters, at most 4 KiB).
class Web : public Component {
  public:
    // One form field; with `data` it is a file field sent under the file name `value`.
    struct Param {
        std::string key;
        std::string value;
        std::optional<std::vector<std::uint8_t>> data;

        Param(std::string k, std::string v) : key(std::move(k)), value(std::move(v)) {}
        Param(std::string k, std::string v, std::vector<std::uint8_t> d)
            : key(std::move(k)), value(std::move(v)), data(std::move(d)) {}
    };
    struct Header {
        std::string key;
        std::string value;
    };

    // The answer's top-level JSON object, or nullopt when the body is not a JSON object.
    using AnswerCallback = std::function<void(const std::optional<Json>& answer)>;
    using TextCallback = std::function<void(const std::string& body)>;
    using RequestHandle = std::uint64_t;

    static Handle<Web> instance;

    void onCreate() override;

    static std::optional<RequestHandle> Get(World& world, const std::string& url,
                                            AnswerCallback onAnswer);
    static std::optional<RequestHandle> Post(World& world, const std::string& url,
                                             const std::vector<Param>& params,
                                             AnswerCallback onAnswer);
    static std::optional<RequestHandle> Post(World& world, const std::string& url,
                                             const std::vector<Header>& headers,
                                             const std::vector<Param>& params,
                                             AnswerCallback onAnswer);
    static std::optional<RequestHandle> Put(World& world, const std::string& url,
                                            const std::vector<Header>& headers,
                                            const std::string& jsonData, AnswerCallback onAnswer);
    // Sends a prepared request; `onComplete` gets the body of a successful answer. A failed
    // request is only logged.
    static std::optional<RequestHandle> Request(World& world, WebRequest request,
                                                TextCallback onComplete);

  private:
    static Web* active(World& world);
    static std::optional<RequestHandle> Call(World& world, WebRequest request,
                                             AnswerCallback onAnswer);
};

}  // namespace altar
