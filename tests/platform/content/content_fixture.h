/*
 * Provides the types, worlds and content folders that content tests are built on. The asset and
 * component types list their fields and actions in a static describe function, which hands names
 * and member pointers to a visitor. A ContentWorld registers these types and then opens an asset
 * library on a folder, by default the fixtures beside this header. Tests that need to change
 * content open it on a ScratchContent copy instead, which must outlive the world using it.
 */
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/content/asset_library.h"
#include "platform/content/authored_call.h"
#include "platform/content/sprite.h"
#include "platform/content/template.h"
#include "platform/content/type_registry.h"
#include "platform/world/world.h"

namespace altar::test {

// Assets and components shaped like the game's, registered under their own names.
struct Item : Asset {
    // Asset references are plain const pointers: the item does not own what it points to.
    const Template* visualPrefab = nullptr;
    std::string fruitName;
    const Sprite* icon = nullptr;
    // Initial values here are what remains when the content leaves a field out.
    bool stackable = true;
    int itemCost = 100;

    // The strings are the keys used in the content files, so renaming a member is harmless but
    // changing a string orphans authored data.
    template <class F>
    static void describe(F& f) {
        f.field("visualPrefab", &Item::visualPrefab);
        f.field("fruitName", &Item::fruitName);
        f.field("icon", &Item::icon);
        f.field("stackable", &Item::stackable);
        f.field("itemCost", &Item::itemCost);
    }
};

struct Recipe : Asset {
    // Order and repeats are kept: an ingredient needed twice is listed twice with the same
    // pointer.
    std::vector<const Item*> inputKitchenSOList;
    const Item* outputItemSO = nullptr;

    template <class F>
    static void describe(F& f) {
        f.field("inputKitchenSOList", &Recipe::inputKitchenSOList);
        f.field("outputItemSO", &Recipe::outputItemSO);
    }
};

struct Node : Asset {
    int id = 0;
    SceneRef sceneRef;
    // Nodes may list each other. Non-owning pointers make such cycles possible without any
    // question of who frees whom.
    std::vector<const Node*> prerequisiteNodesToUnlock;

    template <class F>
    static void describe(F& f) {
        f.field("id", &Node::id);
        f.field("sceneRef", &Node::sceneRef);
        f.field("prerequisiteNodesToUnlock", &Node::prerequisiteNodesToUnlock);
    }
};

// Writes its lifecycle into the world's log so tests can see when each step ran.
struct Probe : Component {
    // The path in the line tells several probes apart and shows the order in which their steps
    // ran.
    void onCreate() override { log().info("create " + object().path()); }
    void onStart() override { log().info("start " + object().path()); }
};

// Holds one field of each plain value kind: number, whole number, text, colour and vector.
struct Gauge : Component {
    float fillAmount = 1;
    int count = 0;
    std::string label;
    Color tint = Color::white();
    Vec2 size{10, 10};

    template <class F>
    static void describe(F& f) {
        f.field("fillAmount", &Gauge::fillAmount);
        f.field("count", &Gauge::count);
        f.field("label", &Gauge::label);
        f.field("tint", &Gauge::tint);
        f.field("size", &Gauge::size);
    }
};

// Base with its own field, so derived field lists start with the base's.
struct Linked : Component {
    Handle<SceneObject> target;

    template <class F>
    static void describe(F& f) {
        f.field("target", &Linked::target);
    }
};

struct Linker : Linked {
    Handle<Gauge> gauge;
    std::vector<Handle<SceneObject>> others;
    const Item* item = nullptr;
    const Template* popup = nullptr;

    template <class F>
    static void describe(F& f) {
        // Needed because this describe hides the base's. Without the call the target field would
        // never be listed.
        Linked::describe(f);
        f.field("gauge", &Linker::gauge);
        f.field("others", &Linker::others);
        f.field("item", &Linker::item);
        f.field("popup", &Linker::popup);
    }
};

struct Tally : Component {
    int value = 0;
    const Item* picked = nullptr;

    // Adds to the running value, so Add(2) and then Add(3) leave 5 until Reset.
    void Add(int n) { value += n; }
    void Reset() { value = 0; }
    void Pick(const Item* chosen) { picked = chosen; }

    template <class F>
    static void describe(F& f) {
        f.field("value", &Tally::value);
        // Actions are listed by name like fields. The three cover a number argument, no argument
        // and an asset argument.
        f.action("Add", &Tally::Add);
        f.action("Reset", &Tally::Reset);
        f.action("Pick", &Tally::Pick);
    }
};

struct Clicker : Component {
    std::vector<AuthoredCall> onClick;

    template <class F>
    static void describe(F& f) {
        f.field("onClick", &Clicker::onClick);
    }
    // Runs the calls in list order; an empty list does nothing.
    void click() const {
        for (const auto& call : onClick) {
            call.invoke();
        }
    }
};

// A component type the registry never hears of.
struct Unregistered : Component {};

// Maps the names used in content to the C++ types. The two can differ, as with ItemObjectSO and
// Item, and log messages use the registered name. Linked is left out and is described only through
// Linker.
inline void registerTestTypes(TypeRegistry& types) {
    types.addAsset<Item>("ItemObjectSO");
    types.addAsset<Recipe>("CraftingRecipeSO");
    types.addAsset<Node>("NodeSO");
    types.addComponent<Probe>("Probe");
    types.addComponent<Gauge>("Gauge");
    types.addComponent<Linker>("Linker");
    types.addComponent<Tally>("Tally");
    types.addComponent<Clicker>("Clicker");
}

inline std::filesystem::path fixtureDir() {
    // Found from the path this header was compiled under, so the source tree must still be there
    // when the tests run.
    return std::filesystem::path(__FILE__).parent_path() / "fixtures";
}

// A world with the type registry and an asset library over a content folder.
struct ContentWorld {
    explicit ContentWorld(const std::filesystem::path& dir = fixtureDir()) {
        world.log().setConsole(false);
        // The types are registered before the library is created on the same registry, so it never
        // exists with an empty one.
        registerTestTypes(types);
        library = &world.addService<AssetLibrary>(types, dir, world.log());
    }
    // Returns copies of the error lines in the order logged. Lines of other levels are skipped, so
    // an empty result does not mean an empty log.
    std::vector<std::string> errors() {
        std::vector<std::string> out;
        for (const auto& line : world.log().captured()) {
            if (line.level == LogLevel::Error) {
                out.push_back(line.text);
            }
        }
        return out;
    }

    // Must come before types, whose initialiser calls into it.
    World world;
    TypeRegistry& types = world.addService<TypeRegistry>();
    // Set in the constructor body, after the types are registered. The library itself is a service
    // of the world.
    AssetLibrary* library = nullptr;
};

// A private copy of the fixture content that a test may break; removed afterwards.
class ScratchContent {
  public:
    ScratchContent() {
        static int counter = 0;
        // The process id keeps parallel test runs apart and the counter separates copies within
        // one run: process 4711 gets altar-content-4711-1, then altar-content-4711-2.
        dir_ = std::filesystem::temp_directory_path() /
               ("altar-content-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        // Process ids are reused, so a folder left by a run that ended early could still be here
        // and would mix with the new copy.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        std::filesystem::copy(fixtureDir(), dir_ / "content",
                              std::filesystem::copy_options::recursive);
    }
    ~ScratchContent() {
        std::error_code ec;
        // The overload with an error code does not throw on a failed removal, which matters in a
        // destructor.
        std::filesystem::remove_all(dir_, ec);
    }
    // The destructor deletes the folder, so a copy would remove it while the other object still
    // used it.
    ScratchContent(const ScratchContent&) = delete;
    ScratchContent& operator=(const ScratchContent&) = delete;

    std::filesystem::path dir() const { return dir_ / "content"; }
    // Replaces an existing file or creates a new one along with its folders. Binary mode keeps the
    // bytes exactly as given, and the temporary stream closes at the end of its statement, so the
    // text is written out before the caller goes on.
    void write(const std::string& relative, const std::string& text) const {
        const auto file = dir() / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

  private:
    std::filesystem::path dir_;
};

}  // namespace altar::test
