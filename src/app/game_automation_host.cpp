/*
 * Carries out what an automation script asks of the running world. Keys, mouse and quit become
 * events of the scripted input source, while questions are answered from live scene objects and
 * the world's services. An object or service that is not there gives an empty optional or false
 * instead of stopping the run, and the calls that take a reason string say why. GameApp builds the
 * host after the first scene has loaded and drops it before the world it refers to.
 */
#include "app/game_automation_host.h"

#include "platform/adsdk/simulated_ad_network.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/mixer_state.h"
#include "platform/automation/script.h"
#include "platform/content/asset_library.h"
#include "platform/content/scene_dump.h"
#include "platform/input/key.h"
#include "platform/input/scripted_input.h"
#include "platform/json/json.h"
#include "platform/render/renderer.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/preference_store.h"
#include "platform/store/simulated_store.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "platform/world/world.h"

namespace altar {

// GameApp passes the data folder as the dump folder, so a script can check with fileExists that
// its own dump was written.
GameAutomationHost::GameAutomationHost(World& world, ScriptedInput& input,
                                       std::filesystem::path dumpFolder)
    : world_(world), input_(input), dumpFolder_(std::move(dumpFolder)) {}

bool GameAutomationHost::keyDown(std::string_view name) {
    const auto key = keyFromName(name);
    // Key::None is refused like an unknown name, so the script learns of a bad key name and no
    // event is sent.
    if (!key || *key == Key::None) {
        return false;
    }
    input_.keyDown(*key);
    return true;
}

bool GameAutomationHost::keyUp(std::string_view name) {
    const auto key = keyFromName(name);
    if (!key || *key == Key::None) {
        return false;
    }
    input_.keyUp(*key);
    return true;
}

void GameAutomationHost::mouseButton(int button, bool down) {
    if (down) {
        input_.mouseDown(button);
    } else {
        input_.mouseUp(button);
    }
}

void GameAutomationHost::movePointer(Vec2 screen) {
    input_.moveMouse(screen);
}

void GameAutomationHost::scroll(float amount) {
    input_.scroll({0, amount});
}

void GameAutomationHost::quit() {
    // Quitting travels as an input event, and GameApp's loop looks for it only after the world's
    // step, so the frame that takes it in still plays to its end.
    input_.queue(InputEvent::quit());
}

// Finds where a click on the object would land, or says why it would not. The checks run in order
// and the first to fail gives the reason, so an inactive button is reported as inactive even when
// it is also covered.
std::optional<Vec2> GameAutomationHost::clickPoint(std::string_view path, std::string* whyOut) {
    std::string unused;
    // Binding to a local when the caller wants no reason lets the code below write one without
    // testing for null each time.
    std::string& why = whyOut != nullptr ? *whyOut : unused;
    SceneObject* target = world_.findObject(path);
    if (target == nullptr) {
        why = "no object at that path";
        return std::nullopt;
    }
    if (!target->activeInHierarchy()) {
        why = "not shown (inactive)";
        return std::nullopt;
    }
    auto* rect = target->getComponent<RectTransform>();
    if (rect == nullptr) {
        why = "not a UI element";
        return std::nullopt;
    }
    if (CanvasGroup::alphaAt(*target) <= 0.0f) {
        why = "not shown (transparent)";
        return std::nullopt;
    }
    // An object without a Selectable passes, as the hit test below still decides whether anything
    // there catches the click.
    if (auto* selectable = target->getComponent<Selectable>();
        selectable != nullptr && (!selectable->interactable || !selectable->isActiveAndEnabled())) {
        why = "not clickable (not interactable)";
        return std::nullopt;
    }
    if (!CanvasGroup::allowsInteraction(*target)) {
        why = "not clickable (its group is not interactable)";
        return std::nullopt;
    }
    auto* ui = world_.service<UiSystem>();
    if (ui == nullptr) {
        why = "no UI";
        return std::nullopt;
    }
    // This must come before the rect is read, so that the centre and the hit test both work from
    // the refreshed UI.
    ui->refresh(world_, false);
    const Vec2 centre = rect->screenRect().center();
    // Something else drawn on top would take the click: the script must not click through it.
    SceneObject* hit = ui->hitTest(centre);
    // A hit on a child counts as a hit on the target, as with a label drawn over its button.
    if (hit == nullptr || !hit->transform().isChildOf(target->transform())) {
        why = hit == nullptr ? "nothing catches a click at its centre"
                             : "covered by '" + hit->path() + "'";
        return std::nullopt;
    }
    return centre;
}

bool GameAutomationHost::loadScene(std::string_view name) {
    return world_.scenes().load(name);
}

bool GameAutomationHost::screenshot(std::string_view file, std::string* whyOut) {
    std::string unused;
    std::string& why = whyOut != nullptr ? *whyOut : unused;
    auto* renderer = world_.service<Renderer>();
    if (renderer == nullptr) {
        why = "no renderer";
        return false;
    }
    if (!renderer->captureName(file)) {
        why = "refused as a file name";
        return false;
    }
    return true;
}

// Shared by the script's dump command and GameApp's dump at the end of a run. A failure is both
// logged and handed back in why, so the caller can report it as well.
bool writeStateDump(World& world, const std::filesystem::path& file, std::string& why) {
    const std::string text = dumpJson(dumpTree(world), 2) + "\n";
    std::string error;
    if (!writeFileAtomically(file, text, &error)) {
        why = "could not write " + file.string() + ": " + error;
        world.log().error(why);
        return false;
    }
    return true;
}

bool GameAutomationHost::dump(std::string_view file, std::string* whyOut) {
    std::string unused;
    std::string& why = whyOut != nullptr ? *whyOut : unused;
    if (!isFolderRelativePath(file)) {
        why = "refused as a file name";
        return false;
    }
    return writeStateDump(world_, dumpFolder_ / std::filesystem::path(file), why);
}

std::string GameAutomationHost::activeScene() {
    return world_.activeScene().name();
}

std::optional<std::string> GameAutomationHost::pref(std::string_view key) {
    auto* prefs = world_.service<PreferenceStore>();
    if (prefs == nullptr || !prefs->hasKey(key)) {
        return std::nullopt;
    }
    // A key holds either a number or a text; ask for the text with a marker to tell which.
    constexpr std::string_view kNotText = "\x01";
    std::string text = prefs->getString(key, kNotText);
    if (text != kNotText) {
        return text;
    }
    // The key is known to exist here, so a stored 250 comes back as "250", and a missing key has
    // already given an empty result above.
    return std::to_string(prefs->getInt(key, 0));
}

// The label is looked for among the children too, so a script can name a button and read its
// caption.
std::optional<std::string> GameAutomationHost::text(std::string_view path) {
    SceneObject* target = world_.findObject(path);
    if (target == nullptr) {
        return std::nullopt;
    }
    auto* label = target->getComponentInChildren<Text>(true);
    if (label == nullptr) {
        return std::nullopt;
    }
    return label->text;
}

// Reads the field out of the object's JSON dump rather than from the component itself, so
// component and field names are those the dump writes.
std::optional<std::string> GameAutomationHost::field(std::string_view path,
                                                     std::string_view component,
                                                     std::string_view fieldName) {
    SceneObject* target = world_.findObject(path);
    if (target == nullptr) {
        return std::nullopt;
    }
    const FieldJson dumped = dumpObject(*target);
    for (const auto& c : dumped.value("components", FieldJson::array())) {
        // The first component of the type decides. If it lacks the field the answer is empty, and
        // a second one of the same type is not consulted.
        if (c.value("type", std::string()) != component) {
            continue;
        }
        const auto fields = c.find("fields");
        if (fields == c.end() || !fields->contains(fieldName)) {
            return std::nullopt;
        }
        // The contains test above is needed: on a const value this lookup cannot add a missing
        // key, and asking for one is undefined.
        const FieldJson& value = (*fields)[std::string(fieldName)];
        // Text comes back without quotes and everything else as JSON, so a script compares against
        // plain Play, true or [1,2].
        return value.is_string() ? value.get<std::string>() : value.dump();
    }
    return std::nullopt;
}

std::optional<bool> GameAutomationHost::active(std::string_view path) {
    SceneObject* target = world_.findObject(path);
    if (target == nullptr) {
        return std::nullopt;
    }
    // An object switched on under an inactive parent counts as inactive.
    return target->activeInHierarchy();
}

std::optional<float> GameAutomationHost::mixerValue(std::string_view mixer,
                                                    std::string_view parameter) {
    auto* library = world_.service<AssetLibrary>();
    auto* audio = world_.service<AudioSystem>();
    if (library == nullptr || audio == nullptr) {
        return std::nullopt;
    }
    const auto* asset = dynamic_cast<const AudioMixer*>(library->find(mixer));
    // A dynamic_cast of null is null, so an unknown name and an asset that is not a mixer both end
    // here.
    if (asset == nullptr) {
        return std::nullopt;
    }
    return audio->mixer(*asset).getFloat(parameter);
}

bool GameAutomationHost::logContains(std::string_view line) {
    return world_.log().contains(line);
}

bool GameAutomationHost::fileExists(std::string_view path) {
    auto* data = world_.service<DataFolder>();
    // The path is checked before the data folder is asked, so a refused path reads the same as a
    // file that is not there.
    return data != nullptr && isFolderRelativePath(path) &&
           data->exists(std::filesystem::path(path));
}

bool GameAutomationHost::sim(std::string_view subsystem, std::string_view key,
                             std::string_view value, std::string* why) {
    if (subsystem == "store") {
        if (auto* store = world_.service<SimulatedStore>()) {
            return store->Steer(key, value, why);
        }
    }
    if (subsystem == "ads") {
        if (auto* network = world_.service<SimulatedAdNetwork>()) {
            return network->set(key, value, why);
        }
    }
    // Reached for an unknown subsystem, and also for "store" or "ads" when the world has no such
    // simulated service, so the base class answers both cases.
    return AutomationHost::sim(subsystem, key, value, why);
}

}  // namespace altar
