#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/content/asset.h"
#include "platform/content/content_report.h"
#include "platform/world/frame_system.h"

namespace altar {

class FieldContext;
class Log;
class Template;
class TypeRegistry;
class World;

// The game's authored assets, loaded from the content folder by resource path, each exactly
// once: every load and every reference in content returns the very same instance, because
// recipes, stacking and unlocking compare assets by identity. Assets stay until the library
// (a world service) goes, so they outlive every scene.
//
// A resource path "ItemSO/Apple" is looked up, in this order, as
//     assets/ItemSO/Apple.json      a data asset {"type": "ItemObjectSO", "fields": {...}}
//     templates/ItemSO/Apple.json   a template   {"root": {object}}
//     sprites/ItemSO/Apple.png      a Sprite of that picture
//     text/ItemSO/Apple.txt|.json   a TextAsset holding the whole file
// plus any file kinds added with addFileKind; "glyph:🍎" is a Sprite drawing that glyph.
// A path defined twice is a content error (the content check reports it); the first wins.
//
// Assets refer to assets through the library, so references may form cycles: an asset is
// known by its path before its fields are read, and a reference back to it gets that
// instance. A file with a problem is refused as a whole (its lines are logged once) and
// every later load of its path returns nullptr.
class AssetLibrary : public ServiceBase {
  public:
    // Makes the asset of a file of an added kind from the file (`relative` to the content
    // folder, "sprites/Apple.png"); nullptr, with why it cannot in `why`, when it cannot.
    using FileMaker = std::function<std::unique_ptr<Asset>(
        const std::filesystem::path& file, const std::string& relative, std::string* why)>;

    // Registers the built-in asset types ("Sprite", "TextAsset") with `types` if needed.
    AssetLibrary(TypeRegistry& types, std::filesystem::path contentDir, Log& log);
    ~AssetLibrary() override;
    AssetLibrary(const AssetLibrary&) = delete;
    AssetLibrary& operator=(const AssetLibrary&) = delete;

    // The asset at a resource path; nullptr and an error line when there is none or its file
    // is broken.
    const Asset* load(std::string_view path);
    template <class A>
    const A* load(std::string_view path) {
        const Asset* found = load(path);
        const A* typed = dynamic_cast<const A*>(found);
        if (found != nullptr && typed == nullptr) {
            reportWrongType(path, *found, typeid(A));
        }
        return typed;
    }
    const Template* loadTemplate(std::string_view path);
    // As load, without a line for a path that has no asset (the savers look up names that
    // may be gone); problems in the asset's file are still reported.
    const Asset* find(std::string_view path);
    // Whether a file defines this path (nothing is loaded).
    bool exists(std::string_view path) const;

    // For readers of content: the asset a field names, reporting through `ctx` when there is
    // none ("no asset at 'ItemSO/Banana'") or it is broken.
    const Asset* findFor(std::string_view path, FieldContext& ctx);

    // Files under `folder` with one of `extensions` (".wav") become assets made by `make`.
    void addFileKind(std::string folder, std::vector<std::string> extensions, FileMaker make);

    // The scene names of build.json in order (read once; problems are reported once).
    const std::vector<std::string>& buildList();
    // False when build.json has any problem (buildList() then holds its good names only).
    bool buildListValid();
    bool hasScene(std::string_view name);

    // Every resource path the content folder defines, sorted; a path defined by two files is
    // reported here.
    std::vector<std::string> resourcePaths();

    TypeRegistry& types() const { return types_; }
    ContentReport& report() { return report_; }
    const std::filesystem::path& contentDir() const { return contentDir_; }
    // How a file of the content folder is named in error lines: "content/scenes/Level1.json".
    std::string fileLabel(const std::filesystem::path& relative) const;
    // The name content uses for an asset or component type ("ItemObjectSO", "Template").
    std::string typeName(const std::type_info& type) const;
    // Where templates are built: a world of their own in which nothing is ever created.
    World& prototypes() { return *prototypes_; }

  private:
    enum class State { Loading, Ready, Broken, Missing };
    struct Entry {
        std::unique_ptr<Asset> asset;
        State state = State::Missing;
    };
    struct FileKind {
        std::string folder;
        std::vector<std::string> extensions;
        FileMaker make;
    };
    struct Source {
        std::filesystem::path relative;  // "assets/ItemSO/Apple.json"
        const FileKind* kind = nullptr;  // null for assets/ and templates/
    };

    Entry& acquire(std::string_view path);
    std::vector<Source> sourcesOf(std::string_view path) const;
    void loadDataAsset(Entry& entry, const std::string& path, const Source& source);
    void loadTemplate(Entry& entry, const std::string& path, const Source& source);
    void loadFile(Entry& entry, const std::string& path, const Source& source);
    void readBuildList();
    void reportWrongType(std::string_view path, const Asset& found, const std::type_info& wanted);

    TypeRegistry& types_;
    std::filesystem::path contentDir_;
    ContentReport report_;
    std::unique_ptr<World> prototypes_;
    std::unordered_map<std::string, Entry> entries_;
    std::vector<FileKind> fileKinds_;
    std::optional<std::vector<std::string>> buildList_;
    bool buildListValid_ = false;
};

}  // namespace altar
