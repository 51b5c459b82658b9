#pragma once

#include <filesystem>

#include "platform/automation/automation_host.h"

namespace altar {

class World;
class ScriptedInput;

// The automation host of the real program: scripts press keys and click through scripted
// input, find UI elements by their path in the scene hierarchy, and read the live state.
class GameAutomationHost final : public AutomationHost {
  public:
    GameAutomationHost(World& world, ScriptedInput& input, std::filesystem::path dumpFolder);

    bool keyDown(std::string_view key) override;
    bool keyUp(std::string_view key) override;
    void mouseButton(int button, bool down) override;
    void movePointer(Vec2 screen) override;
    void scroll(float amount) override;
    void quit() override;
    std::optional<Vec2> clickPoint(std::string_view path, std::string* why) override;
    bool loadScene(std::string_view name) override;
    bool screenshot(std::string_view file, std::string* why) override;
    bool dump(std::string_view file, std::string* why) override;
    std::string activeScene() override;
    std::optional<std::string> pref(std::string_view key) override;
    std::optional<std::string> text(std::string_view path) override;
    std::optional<std::string> field(std::string_view path, std::string_view component,
                                     std::string_view fieldName) override;
    std::optional<bool> active(std::string_view path) override;
    std::optional<float> mixerValue(std::string_view mixer, std::string_view parameter) override;
    bool logContains(std::string_view line) override;
    bool fileExists(std::string_view path) override;
    // "ads": the simulated ad network; "store": the simulated store.
    bool sim(std::string_view subsystem, std::string_view key, std::string_view value,
             std::string* why) override;

  private:
    World& world_;
    ScriptedInput& input_;
    std::filesystem::path dumpFolder_;
};

// Writes the state dump of the world (the scene tree with every component's fields) to a file.
bool writeStateDump(World& world, const std::filesystem::path& file, std::string& why);

}  // namespace altar
