#include "services/web/web.h"

#include "platform/web/web_pump.h"
#include "platform/world/world.h"
#include "services/web/loggable_text.h"

namespace altar {

Handle<Web> Web::instance;

namespace {

std::vector<WebHeader> headersOf(const std::vector<Web::Header>& headers) {
    std::vector<WebHeader> out;
    for (const auto& h : headers) {
        out.push_back({h.key, h.value});
    }
    return out;
}

std::vector<WebParam> formOf(const std::vector<Web::Param>& params) {
    std::vector<WebParam> out;
    for (const auto& p : params) {
        WebParam field{p.key, p.value, std::nullopt};
        if (p.data && !p.data->empty()) {
            field.data = p.data;
        }
        out.push_back(std::move(field));
    }
    return out;
}

}  // namespace

void Web::onCreate() {
    instance = this;
}

Web* Web::active(World& world) {
    Web* w = instance.get();
    if (w == nullptr || &w->world() != &world) {
        world.log().error("Web not activated");
        return nullptr;
    }
    return w;
}

std::optional<Web::RequestHandle> Web::Get(World& world, const std::string& url,
                                           AnswerCallback onAnswer) {
    return Call(world, webGet(url), std::move(onAnswer));
}

std::optional<Web::RequestHandle> Web::Post(World& world, const std::string& url,
                                            const std::vector<Param>& params,
                                            AnswerCallback onAnswer) {
    return Call(world, webPostForm(url, formOf(params)), std::move(onAnswer));
}

std::optional<Web::RequestHandle> Web::Post(World& world, const std::string& url,
                                            const std::vector<Header>& headers,
                                            const std::vector<Param>& params,
                                            AnswerCallback onAnswer) {
    return Call(world, webPostForm(url, formOf(params), headersOf(headers)), std::move(onAnswer));
}

std::optional<Web::RequestHandle> Web::Put(World& world, const std::string& url,
                                           const std::vector<Header>& headers,
                                           const std::string& jsonData, AnswerCallback onAnswer) {
    return Call(world, webPut(url, jsonData, headersOf(headers)), std::move(onAnswer));
}

std::optional<Web::RequestHandle> Web::Call(World& world, WebRequest request,
                                            AnswerCallback onAnswer) {
    if (active(world) == nullptr) {
        return std::nullopt;
    }
    world.log().info("Calling:: " + loggableUrl(request.url));
    World* w = &world;
    return Request(world, std::move(request),
                   [w, onAnswer = std::move(onAnswer)](const std::string& body) {
                       w->log().info(loggableText(body));
                       std::optional<Json> parsed = parseJson(body);
                       if (parsed && !parsed->is_object()) {
                           parsed.reset();
                       }
                       if (onAnswer) {
                           onAnswer(parsed);
                       }
                   });
}

std::optional<Web::RequestHandle> Web::Request(World& world, WebRequest request,
                                               TextCallback onComplete) {
    Web* web = active(world);
    if (web == nullptr) {
        return std::nullopt;
    }
    auto* pump = world.service<WebPump>();
    if (pump == nullptr) {
        world.log().error("Web: the platform has no web client");
        return std::nullopt;
    }
    Handle<Web> self(web);
    return pump->client().send(
        std::move(request), [self, onComplete = std::move(onComplete)](const WebResult& result) {
            Web* still = self.get();
            if (still == nullptr) {
                return;  // the service is gone: nobody is left to take the answer
            }
            if (!result.ok) {
                still->log().error(loggableText(result.error));
                return;
            }
            if (onComplete) {
                onComplete(result.body);
            }
        });
}

}  // namespace altar
