#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace altar {

// One line of an automation script.
struct ScriptCommand {
    enum class Kind {
        Wait,
        Frames,
        Press,
        KeyDown,
        KeyUp,
        Click,
        Mouse,
        MouseDown,
        MouseUp,
        Drag,
        Move,
        Tap,  // moves, presses and releases the left button in one frame, as a touch does
        Scroll,
        Scene,
        Screenshot,
        Dump,
        ExpectScene,
        ExpectPref,
        ExpectText,
        ExpectActive,
        ExpectField,
        ExpectMixer,
        ExpectLog,
        ExpectFile,
        Sim,   // sim SUBSYSTEM KEY VALUE: steers a simulated backend
        Quit,  // closes the program at the end of the frame; lines after it fail the run
    };
    Kind kind;
    int line = 0;                   // 1-based line in the script file
    std::vector<std::string> args;  // the words after the command; the last takes the rest
                                    // (one empty word for a command without arguments)
    double number = 0;              // Wait seconds, Frames count, Scroll amount, ExpectMixer dB
    int button = 0;                 // Mouse, MouseDown, MouseUp
    float x = 0, y = 0;             // Mouse, MouseDown, Move, Tap, Drag (where it ends)
};

struct ScriptParseResult {
    std::vector<ScriptCommand> commands;
    std::vector<std::string> errors;  // "script.txt:3: unknown command 'jump'"
};

// Parses a script: one command a line, '#' starts a comment line, blank lines are skipped.
// Texts that end a command (expect-text, expect-log, expect-pref) keep their inner spaces.
ScriptParseResult parseScript(std::string_view text, std::string_view fileName);

// Whether a file named in a script ("Saves/save_1.txt", "after.json") stays inside the folder
// it is relative to: no absolute path, no empty, "." or ".." segment, no backslash.
bool isFolderRelativePath(std::string_view path);

}  // namespace altar
