#include "app/recording.h"

#include <sstream>

#include "platform/text/number_format.h"

namespace altar {

std::string Recording::toText() const {
    std::string out = "altarcraft-recording 1\n";
    out += "seed " + std::to_string(seed) + "\n";
    out += "clock " + std::to_string(clockStart) + "\n";
    for (std::size_t i = 0; i < frameTimes.size(); ++i) {
        const auto frame = static_cast<std::int64_t>(i + 1);
        out += "frame " + std::to_string(frame) + " " + formatShortest(frameTimes[i]) + "\n";
        auto [begin, end] = events.equal_range(frame);
        for (auto it = begin; it != end; ++it) {
            out += "event " + std::to_string(frame) + " " + formatInputEvent(it->second) + "\n";
        }
    }
    out += "end " + std::to_string(frameTimes.size()) + "\n";
    return out;
}

std::optional<Recording> Recording::fromText(const std::string& text, std::string& error) {
    Recording r;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    bool header = false, ended = false;
    auto bad = [&](const std::string& why) {
        error = "line " + std::to_string(number) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(in, line)) {
        ++number;
        if (line.empty()) {
            continue;
        }
        const auto space = line.find(' ');
        const std::string word = line.substr(0, space);
        const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
        if (!header) {
            if (line != "altarcraft-recording 1") {
                return bad("not an altarcraft recording");
            }
            header = true;
        } else if (word == "seed") {
            auto v = parseInt64(rest);
            if (!v || *v < 0)
                return bad("bad seed");
            r.seed = static_cast<std::uint64_t>(*v);
        } else if (word == "clock") {
            auto v = parseInt64(rest);
            if (!v)
                return bad("bad clock");
            r.clockStart = *v;
        } else if (word == "frame") {
            const auto gap = rest.find(' ');
            auto frame = parseInt64(rest.substr(0, gap));
            auto dt = gap == std::string::npos ? std::nullopt : parseDouble(rest.substr(gap + 1));
            if (!frame || !dt || *frame != static_cast<std::int64_t>(r.frameTimes.size()) + 1) {
                return bad("bad frame line");
            }
            r.frameTimes.push_back(static_cast<float>(*dt));
        } else if (word == "event") {
            const auto gap = rest.find(' ');
            auto frame = parseInt64(rest.substr(0, gap));
            auto event =
                gap == std::string::npos ? std::nullopt : parseInputEvent(rest.substr(gap + 1));
            if (!frame || !event)
                return bad("bad event line");
            r.events.emplace(*frame, *event);
        } else if (word == "end") {
            auto v = parseInt64(rest);
            if (!v || *v != static_cast<std::int64_t>(r.frameTimes.size())) {
                return bad("frame count does not match");
            }
            ended = true;
        } else {
            return bad("unknown line '" + word + "'");
        }
    }
    if (!header) {
        error = "empty file";
        return std::nullopt;
    }
    if (!ended) {
        error = "the recording has no end line (cut short?)";
        return std::nullopt;
    }
    return r;
}

}  // namespace altar
