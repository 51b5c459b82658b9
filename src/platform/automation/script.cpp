/*
 * Turns an automation script's text into a list of checked commands and a list of error messages.
 * parseScript takes one line at a time, looks its first word up in a table that gives the
 * command's kind and argument count, splits the rest to match and then checks numbers and ranges
 * by kind. A bad line adds an error and is left out while parsing goes on, so one pass reports the
 * errors of the whole script. The commands that come out have the arguments their kind needs,
 * which lets the runner index them without checking.
 */
#include "platform/automation/script.h"

#include <array>
#include <utility>

#include "platform/text/number_format.h"
#include "platform/text/relative_path.h"

namespace altar {

namespace {

// Screen coordinates and wheel turns beyond this are typing errors (and would not fit a
// float); a wait of more than a day too.
constexpr double kMaxCoordinate = 1.0e6;
constexpr double kMaxWaitSeconds = 86400.0;

// Both ends are allowed. A missing value fails too, so a word that did not parse as a number is
// refused together with one out of bounds.
bool inRange(const std::optional<double>& v, double low, double high) {
    return v && *v >= low && *v <= high;
}

struct CommandForm {
    std::string_view name;
    ScriptCommand::Kind kind;
    int words;  // argument words; the last one takes the rest of the line
};

// The lookup table of parseScript. Its size is written out: with more entries than that it does
// not compile, and with fewer the rest would be blank forms. A new command also needs its kind,
// its name in the runner's commandName and a case in the runner's run.
constexpr std::array<CommandForm, 26> kForms{{
    {"wait", ScriptCommand::Kind::Wait, 1},
    {"frames", ScriptCommand::Kind::Frames, 1},
    {"press", ScriptCommand::Kind::Press, 1},
    {"keydown", ScriptCommand::Kind::KeyDown, 1},
    {"keyup", ScriptCommand::Kind::KeyUp, 1},
    {"click", ScriptCommand::Kind::Click, 1},
    {"mouse", ScriptCommand::Kind::Mouse, 3},
    {"mousedown", ScriptCommand::Kind::MouseDown, 3},
    {"mouseup", ScriptCommand::Kind::MouseUp, 1},
    {"drag", ScriptCommand::Kind::Drag, 3},
    {"move", ScriptCommand::Kind::Move, 2},
    {"tap", ScriptCommand::Kind::Tap, 2},
    {"scroll", ScriptCommand::Kind::Scroll, 1},
    {"scene", ScriptCommand::Kind::Scene, 1},
    {"screenshot", ScriptCommand::Kind::Screenshot, 1},
    {"dump", ScriptCommand::Kind::Dump, 1},
    {"expect-scene", ScriptCommand::Kind::ExpectScene, 1},
    {"expect-pref", ScriptCommand::Kind::ExpectPref, 2},
    {"expect-text", ScriptCommand::Kind::ExpectText, 2},
    {"expect-active", ScriptCommand::Kind::ExpectActive, 2},
    {"expect-field", ScriptCommand::Kind::ExpectField, 3},
    {"expect-mixer", ScriptCommand::Kind::ExpectMixer, 3},
    {"expect-log", ScriptCommand::Kind::ExpectLog, 1},
    {"expect-file", ScriptCommand::Kind::ExpectFile, 1},
    {"sim", ScriptCommand::Kind::Sim, 3},
    {"quit", ScriptCommand::Kind::Quit, 0},
}};

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    // The carriage return is cut here so that files with Windows line endings parse the same.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Splits off `words` arguments; the last keeps its inner spaces. Fewer words: empty result.
std::vector<std::string> splitArgs(std::string_view rest, int words) {
    std::vector<std::string> out;
    for (int i = 0; i < words; ++i) {
        rest = trim(rest);
        if (rest.empty()) {
            return {};
        }
        // With two words, "Menu/Title Hello big world" gives "Menu/Title" and "Hello big world".
        if (i == words - 1) {
            out.emplace_back(rest);
            break;
        }
        const auto space = rest.find_first_of(" \t");
        // No blank is left, so this is the last word on the line although more are due.
        if (space == std::string_view::npos) {
            return {};
        }
        out.emplace_back(rest.substr(0, space));
        rest.remove_prefix(space);
    }
    return out;
}

}  // namespace

ScriptParseResult parseScript(std::string_view text, std::string_view fileName) {
    ScriptParseResult result;
    int lineNumber = 0;
    while (!text.empty()) {
        const auto newline = text.find('\n');
        // Without a newline the count is npos, which takes all that is left; text then becomes
        // empty and ends the loop.
        std::string_view line = text.substr(0, newline);
        text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
        // Counted before blank and comment lines are skipped, so messages carry the line's real
        // place in the file.
        ++lineNumber;
        line = trim(line);
        if (line.empty() || line.front() == '#') {
            continue;
        }
        const auto space = line.find_first_of(" \t");
        const std::string_view name = line.substr(0, space);
        const std::string_view rest = space == std::string_view::npos ? "" : line.substr(space);
        auto fail = [&](const std::string& why) {
            result.errors.push_back(std::string(fileName) + ":" + std::to_string(lineNumber) +
                                    ": " + why);
        };
        const CommandForm* form = nullptr;
        for (const auto& s : kForms) {
            if (s.name == name) {
                form = &s;
            }
        }
        if (form == nullptr) {
            fail("unknown command '" + std::string(name) + "'");
            continue;
        }
        ScriptCommand command{form->kind, lineNumber, splitArgs(rest, form->words)};
        // splitArgs returns nothing both for zero words and for too few, so the form has to tell
        // the two cases apart.
        if (form->words == 0) {
            if (!trim(rest).empty()) {
                fail("'" + std::string(name) + "' takes no arguments");
                continue;
            }
            // The runner takes a reference to the first argument before it looks at the kind, so
            // even a command without arguments must have one.
            command.args = {std::string()};
        } else if (command.args.empty()) {
            fail("'" + std::string(name) + "' needs " + std::to_string(form->words) +
                 (form->words == 1 ? " argument" : " arguments"));
            continue;
        }
        bool ok = true;
        switch (command.kind) {
            case ScriptCommand::Kind::Wait:
            case ScriptCommand::Kind::Scroll: {
                auto v = parseDouble(command.args[0]);
                // Scrolling may go either way, while a wait cannot be negative; 0 passes for both.
                ok = command.kind == ScriptCommand::Kind::Scroll
                         ? inRange(v, -kMaxCoordinate, kMaxCoordinate)
                         : inRange(v, 0, kMaxWaitSeconds);
                // A word that did not parse leaves 0 here, but the command is then dropped below
                // and never reaches the list.
                command.number = v.value_or(0);
                break;
            }
            case ScriptCommand::Kind::Frames: {
                auto v = parseInt32(command.args[0]);
                // Whole numbers only; 0 is accepted and costs the runner no frame.
                ok = v.has_value() && *v >= 0;
                command.number = v.value_or(0);
                break;
            }
            case ScriptCommand::Kind::MouseUp: {
                auto b = parseInt32(command.args[0]);
                ok = b && *b >= 0 && *b <= 2;
                command.button = b.value_or(0);
                break;
            }
            case ScriptCommand::Kind::Drag: {
                auto x = parseDouble(command.args[1]);
                auto y = parseDouble(command.args[2]);
                ok = x && y;
                command.x = static_cast<float>(x.value_or(0));
                command.y = static_cast<float>(y.value_or(0));
                break;
            }
            case ScriptCommand::Kind::Mouse:
            case ScriptCommand::Kind::MouseDown: {
                auto b = parseInt32(command.args[0]);
                auto x = parseDouble(command.args[1]);
                auto y = parseDouble(command.args[2]);
                ok = b && *b >= 0 && *b <= 2 && inRange(x, -kMaxCoordinate, kMaxCoordinate) &&
                     inRange(y, -kMaxCoordinate, kMaxCoordinate);
                command.button = b.value_or(0);
                command.x = static_cast<float>(x.value_or(0));
                command.y = static_cast<float>(y.value_or(0));
                break;
            }
            case ScriptCommand::Kind::Move:
            case ScriptCommand::Kind::Tap: {
                auto x = parseDouble(command.args[0]);
                auto y = parseDouble(command.args[1]);
                ok = inRange(x, -kMaxCoordinate, kMaxCoordinate) &&
                     inRange(y, -kMaxCoordinate, kMaxCoordinate);
                command.x = static_cast<float>(x.value_or(0));
                command.y = static_cast<float>(y.value_or(0));
                break;
            }
            case ScriptCommand::Kind::ExpectActive:
                // Only these two spellings pass, because the runner compares with "true" and would
                // take anything else as false.
                ok = command.args[1] == "true" || command.args[1] == "false";
                break;
            case ScriptCommand::Kind::ExpectField: {
                const auto dot = command.args[1].find('.');
                // Text is needed on both sides of the first dot: "Door.open" passes; "Door",
                // "Door." and ".open" do not. Further dots belong to the field name, as the runner
                // splits at the first one too.
                ok = dot != std::string::npos && dot > 0 && dot + 1 < command.args[1].size();
                break;
            }
            case ScriptCommand::Kind::ExpectMixer: {
                auto v = parseDouble(command.args[2]);
                ok = inRange(v, -kMaxCoordinate, kMaxCoordinate);
                command.number = v.value_or(0);
                break;
            }
            // The other kinds keep their words as they are; what they name, such as a key or a
            // scene, is looked up only when the command runs.
            default:
                break;
        }
        if (!ok) {
            fail("bad arguments for '" + std::string(name) + "'");
            continue;
        }
        result.commands.push_back(std::move(command));
    }
    return result;
}

// The runner asks this when a file command runs, so a refused name fails the run and not the
// parse.
bool isFolderRelativePath(std::string_view path) {
    return isPlainRelativePath(path);
}

}  // namespace altar
