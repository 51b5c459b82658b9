/*
 * Builds what the map tests run against: content written as JSON to a temporary folder, a world
 * with the services that read it, and a map screen and level inventory assembled in code. A Disk
 * comes first and must outlive a MapWorld made over it; a second MapWorld over the same Disk acts
 * as a restart with the earlier saves and preferences. buildMapScreen wires an inactive tree, open
 * activates it, and run steps the frames in which start steps happen. The other helpers read
 * results back from the generated buttons, the log and the newest save.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "inventory/inventory_holder.h"
#include "level/current_level_source.h"
#include "level/data/item_object_so.h"
#include "level/data/level_node_so.h"
#include "level/data/node_group_so.h"
#include "map/main_loaded_notifier.h"
#include "map/map_types.h"
#include "map/node_holder.h"
#include "map/nodes_display_ui.h"
#include "map/save_load_item.h"
#include "map/save_load_node.h"
#include "map/save_system.h"
#include "platform/content/asset_library.h"
#include "platform/content/type_registry.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input.h"
#include "platform/platform_types.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/preference_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "platform/world/world.h"
#include "support/game_world.h"
#include "support/require.h"

namespace altar::maptest {

// The content and the data folder that outlive one run of the game, so a test can start the
// game again over the same saves and preferences.
//
// The map: Forest (free) <- River (paid) <- Cave (paid) <- Peak (free); Lake (paid, no
// prerequisite). Each level node names a scene of the same name.
struct Disk {
    testing::TempFolder folder;
    std::filesystem::path content = folder.path() / "content";
    std::filesystem::path data = folder.path() / "data";

    Disk() {
        // These six names are repeated in the loop below and in MapWorld's constructor; a new
        // scene needs an entry in all three places.
        write("build.json",
              R"({"scenes": ["LevelScreen", "Forest", "River", "Cave", "Peak", "Lake"]})");
        for (const char* scene : {"LevelScreen", "Forest", "River", "Cave", "Peak", "Lake"}) {
            write(std::string("scenes/") + scene + ".json", R"({"objects": []})");
        }
        node("Forest", 1, true, {});
        node("River", 2, false, {"Forest"});
        node("Cave", 3, false, {"River"});
        node("Peak", 4, true, {"Cave"});
        node("Lake", 5, false, {});
        group("World", {"Forest", "River", "Cave", "Peak", "Lake"});
        write("assets/ItemSO/Apple.json",
              R"({"type": "ItemObjectSO", "fields": {"fruitName": "Apple"}})");
        write("assets/ItemSO/Sword.json",
              R"({"type": "ItemObjectSO", "fields": {"fruitName": "Sword", "stackable": false}})");
        // Small maps of their own for the map screen's automatic unlocking.
        node("ChainA", 11, true, {});
        node("ChainB", 12, true, {"ChainA"});
        node("ChainC", 13, true, {"ChainB"});
        node("PaidX", 21, false, {});
        node("PaidY", 22, false, {});
        group("ChainForward", {"ChainA", "ChainB", "ChainC"});
        // The same three nodes in reverse, so ChainC and ChainB are each listed before their
        // prerequisite; a single pass down the list would reach ChainC while ChainB is still
        // locked.
        group("ChainBackward", {"ChainC", "ChainB", "ChainA"});
        group("TwoPaid", {"PaidX", "PaidY"});
        write("templates/Characters/Knight.json", R"({"root": {"name": "Knight"}})");
        write("assets/WeaponPartSO/Blade.json", R"({"type": "ItemObjectSO", "fields": {}})");
        write("assets/WeaponPartSO/Hilt.json", R"({"type": "ItemObjectSO", "fields": {}})");
    }

    // Creates missing folders and replaces an existing file, so a test may write a path again to
    // change the content before a world loads it. Binary mode keeps line ends as given.
    void write(const std::string& relative, const std::string& text) const {
        const auto file = content / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    // A level node; the extra maps' nodes have no scene of their own.
    void node(const std::string& name, int id, bool free, std::vector<std::string> requires_) {
        // Ids below 10 belong to the main map, so River gets the sceneRef "River" while ChainA,
        // with id 11, gets an empty one. A node without a scene therefore needs an id of 10 or
        // more.
        const bool ownScene = id < 10;
        std::string prerequisites;
        for (const auto& r : requires_) {
            // A comma goes before the second and later entries: Forest and Lake become
            // "SO/Forest", "SO/Lake". Names are inserted unescaped, so they must not contain
            // quotes or backslashes.
            prerequisites += (prerequisites.empty() ? "\"SO/" : ", \"SO/") + r + "\"";
        }
        write("assets/SO/" + name + ".json",
              R"({"type": "LevelNodeSO", "fields": {"strName": ")" + name + R"(", "id": )" +
                  std::to_string(id) + R"(, "isUnlockedByDefault": )" + (free ? "true" : "false") +
                  R"(, "sceneRef": ")" + (ownScene ? name : "") +
                  R"(", "prerequisiteNodesToUnlock": [)" + prerequisites + "]}}");
    }
    void group(const std::string& name, const std::vector<std::string>& nodes) {
        std::string list;
        for (const auto& n : nodes) {
            list += (list.empty() ? "\"SO/" : ", \"SO/") + n + "\"";
        }
        write("assets/Groups/" + name + ".json",
              R"({"type": "NodeGroupSO", "fields": {"nodeSOList": [)" + list + "]}}");
    }
    std::filesystem::path saves() const { return data / "Saves"; }
    // Gives 0 before the first save, when the folder may not exist yet; the directory iterator
    // would throw on a missing folder. Files with other extensions are not counted.
    int saveFileCount() const {
        int n = 0;
        if (std::filesystem::exists(saves())) {
            for (const auto& e : std::filesystem::directory_iterator(saves())) {
                n += e.path().extension() == ".txt" ? 1 : 0;
            }
        }
        return n;
    }
};

// One run of the game over a disk: the services the map needs, and level scenes that only
// count how often they were loaded.
struct MapWorld {
    // The declaration order is the initialisation order, and it matters: the services are added to
    // world, and library is built through makeLibrary, which needs world and types ready.
    World world;
    TypeRegistry& types = world.addService<TypeRegistry>();
    AssetLibrary& library;
    Input& input = world.addService<Input>(world.log());
    ScriptedInput& script = input.addSource<ScriptedInput>();
    UiSystem& ui = world.addService<UiSystem>();
    PreferenceStore& prefs;
    DataFolder& data;
    std::map<std::string, int> sceneLoads;

    explicit MapWorld(const Disk& disk)
        : library(makeLibrary(disk)),
          prefs(world.addService<PreferenceStore>(world.log(), disk.data / "prefs.sqlite")),
          data(world.addService<DataFolder>(world.log(), disk.data)) {
        for (const char* name : {"LevelScreen", "Forest", "River", "Cave", "Peak", "Lake"}) {
            // The loader adds nothing to the scene and reports success. It captures this, so a
            // MapWorld must stay at one address while its world can load scenes.
            world.scenes().addScene(name, [this, n = std::string(name)](World&, Scene&) {
                ++sceneLoads[n];
                return true;
            });
        }
    }

    const LevelNodeSO* node(const std::string& name) {
        return library.load<LevelNodeSO>("SO/" + name);
    }
    const NodeGroupSO* group(const std::string& name = "World") {
        return library.load<NodeGroupSO>("Groups/" + name);
    }
    const ItemObjectSO* item(const std::string& name) {
        return library.load<ItemObjectSO>("ItemSO/" + name);
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            world.step(0.02f);
        }
    }

  private:
    // Called from the initialiser list before input, prefs and data exist, so it may use world and
    // types but nothing declared after library.
    AssetLibrary& makeLibrary(const Disk& disk) {
        world.log().setConsole(false);
        registerPlatformTypes(types);
        registerMapTypes(types);
        types.addAsset<ItemObjectSO>("ItemObjectSO");
        return world.addService<AssetLibrary>(types, disk.content, world.log());
    }
};

// Stands in for the main screen's manager: reports on start that the screen has loaded.
struct FakeMainManager : Component, MainLoadedNotifier {
    Event<EmptyEventArgs, FakeMainManager> OnMainLoaded;
    void AddOnMainLoadedListener(const Object& owner, std::function<void()> handler) override {
        OnMainLoaded.add(owner, [handler](FakeMainManager*, const EmptyEventArgs&) { handler(); });
    }
    // The event is raised once, during this step, so a handler added later is not called.
    // buildMapScreen can put the manager before or after the display to cover both orders.
    void onStart() override {
        if (!OnMainLoaded.empty()) {
            OnMainLoaded.raise(this);
        }
    }
};

// Stands in for a level's play controller.
struct FakeLevelController : Component, CurrentLevelSource {
    const NodeSO* node = nullptr;
    const NodeSO* CurrentLevelNode() const override { return node; }
};

// A map button as the template describes it: "Button" (image, button, "Text") and "Image".
// The names of the levels the holder's node system has unlocked, in order.
inline std::vector<std::string> unlockedNames(const NodeHolder& holder) {
    return holder.GetNodeSystem()->GetUnlockedNodeFromResourceList();
}

// The child names are the paths that MapScreen looks up, so a rename has to be made there too.
// Both the template and the preset buttons have this shape.
inline SceneObject& makeButton(World& world, const std::string& name, Transform* parent) {
    SceneObject& root = world.createObject(name, parent);
    SceneObject& button = world.createObject("Button", &root.transform());
    button.addComponent<Image>();
    button.addComponent<Button>();
    world.createObject("Text", &button.transform()).addComponent<Text>();
    world.createObject("Image", &root.transform()).addComponent<Image>();
    return root;
}

struct MapScreenOptions {
    bool autoSpend = false;
    bool withSaver = true;
    bool displayStartsFirst = false;  // the display's start step runs before the manager's
    NodeType::UnlockType unlockType = NodeType::UnlockType::Level;
    int presetButtons = 0;  // skill page buttons placed by hand
    std::string group = "World";
};

// The map screen built in code, created as one tree when `open` is called.
struct MapScreen {
    SceneObject* root = nullptr;
    NodeHolder* holder = nullptr;
    SaveLoadNode* saver = nullptr;
    NodesDisplayUI* display = nullptr;
    Text* points = nullptr;
    SceneObject* content = nullptr;

    // Generated level button i (the template is child 0 of the container).
    SceneObject* button(int i) const { return content->child(i + 1); }
    // For i = 2 and "Button/Text" this takes child 3 of the container and follows the path below
    // it. Both lookups go through require with a description of the part that is wanted.
    SceneObject& buttonPart(int i, const char* path) const {
        SceneObject& b = testing::require(button(i), "the level button " + std::to_string(i));
        return testing::require(b.find(path), b.path() + "/" + path);
    }
    Button* control(int i) const { return buttonPart(i, "Button").getComponent<Button>(); }
    Image* image(int i) const { return buttonPart(i, "Button").getComponent<Image>(); }
    std::string label(int i) const {
        return testing::require(buttonPart(i, "Button/Text").getComponent<Text>(),
                                "the button's text")
            .text;
    }
    // The template is a child too: five children mean four level buttons, numbered 0 to 3.
    int buttonCount() const { return content->childCount() - 1; }
};

// The root stays inactive until open, so no creation step runs while fields are unset, and a test
// can still adjust the returned parts. The group is loaded here, so changed content has to be on
// the disk before this call.
inline MapScreen buildMapScreen(MapWorld& w, const MapScreenOptions& options = {}) {
    World& world = w.world;
    MapScreen s;
    s.root = &world.createObject("Screen");
    s.root->setActive(false);
    Transform* top = &s.root->transform();

    SceneObject& holderObject = world.createObject("Holder", top);
    s.holder = &holderObject.addComponent<NodeHolder>();
    s.holder->nodeGroupSO = w.group(options.group);

    // Creation order decides which of the two starts first, so each is wrapped to be called in
    // either order.
    auto addManager = [&] { world.createObject("Manager", top).addComponent<FakeMainManager>(); };
    auto addDisplay = [&] {
        SceneObject& displayObject = world.createObject("Display", top);
        s.display = &displayObject.addComponent<NodesDisplayUI>();
    };
    if (options.displayStartsFirst) {
        addDisplay();
        addManager();
    } else {
        addManager();
        addDisplay();
    }
    if (options.withSaver) {
        s.saver = &world.createObject("Saver", top).addComponent<SaveLoadNode>();
        // addManager keeps no pointer, so the manager is looked up by name and has to exist by
        // now.
        s.saver->mainManager = s.root->childByName("Manager");
        s.saver->nodeTreeHolder = s.holder;
    }
    SceneObject& viewport = world.createObject("Viewport", top);
    SceneObject& content = world.createObject("Content", &viewport.transform());
    s.content = &content;
    // Has to be the first child added to Content, because MapScreen::button skips child 0 as the
    // template.
    makeButton(world, "nodeTemp", &content.transform());
    s.points = &world.createObject("Points", top).addComponent<Text>();

    s.display->unlockType = options.unlockType;
    s.display->autoSpend = options.autoSpend;
    s.display->nodeViewportRect = &viewport;
    s.display->nodeHolder = s.holder;
    s.display->skillPointsText = s.points;
    // The presets stand outside Content, so buttonCount leaves them out and button() cannot reach
    // them; tests get at them through nodeSlotPresetButtonList.
    SceneObject& presets = world.createObject("Presets", top);
    for (int i = 0; i < options.presetButtons; ++i) {
        SceneObject& b = makeButton(world, "Skill" + std::to_string(i), &presets.transform());
        b.setActive(false);  // binding shows them
        s.display->nodeSlotPresetButtonList.emplace_back(&b);
    }
    return s;
}

inline void open(MapScreen& s) {
    s.root->setActive(true);
}

// A level's inventory with its saver; it loads when it starts.
struct LevelBag {
    InventoryHolder* holder = nullptr;
    SaveLoadItem* saver = nullptr;
    Inventory& inventory() const { return holder->InventorySystem(); }
};

// Unlike buildMapScreen, this activates the tree before returning, so the holder and first item
// are set beforehand and later changes miss the creation step. Loading waits for the start step in
// the next run.
inline LevelBag buildLevelBag(MapWorld& w) {
    LevelBag bag;
    SceneObject& root = w.world.createObject("Level");
    root.setActive(false);
    bag.holder = &w.world.createObject("Bag", &root.transform()).addComponent<InventoryHolder>();
    bag.saver = &w.world.createObject("ItemSaver", &root.transform()).addComponent<SaveLoadItem>();
    bag.saver->inventoryHolder = bag.holder;
    bag.saver->firstItem = w.item("Apple");
    root.setActive(true);
    return bag;
}

// Whether a line of that level holds `part` (the log's own checks compare whole lines).
inline bool logHas(World& world, LogLevel level, std::string_view part) {
    for (const auto& line : world.log().captured()) {
        // The level must match exactly: a text logged as an error is not found when asking for a
        // warning.
        if (line.level == level && line.text.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// The newest save's record as the game reads it back.
inline Json newestRecord(MapWorld& w) {
    // The result is an empty Json both when there is no save and when its text does not parse, so
    // a caller cannot tell the two apart.
    auto text = SaveSystem::Load(w.world);
    return text ? parseJson(*text).value_or(Json()) : Json();
}

}  // namespace altar::maptest
