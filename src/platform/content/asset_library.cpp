/*
 * Turns resource paths into asset instances and caches the outcome by path. load, find and findFor
 * go through acquire, which creates an entry, picks the first file sourcesOf finds and hands it to
 * the loader for its folder; they differ in how they report a failure. Data assets and templates
 * are stored in their entry before their contents are read, so content that refers back to them
 * meets the same instance. Absent and refused paths stay cached too. The build list is read on
 * first use, while resourcePaths walks the folders anew on each call.
 */
#include "platform/content/asset_library.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <system_error>

#include "platform/content/content_context.h"
#include "platform/content/content_file.h"
#include "platform/content/content_types.h"
#include "platform/content/sprite.h"
#include "platform/content/template.h"
#include "platform/content/text_asset.h"
#include "platform/content/tree_reader.h"
#include "platform/content/type_name.h"
#include "platform/content/type_registry.h"
#include "platform/world/world.h"

namespace altar {

namespace fs = std::filesystem;

namespace {

// Paths with this prefix name no file, so acquire, exists and findFor test for it before applying
// the resource path rules.
constexpr std::string_view kGlyphPrefix = "glyph:";

// The error_code overload keeps an unreadable path from throwing; it just counts as no file.
bool isFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// A PNG's natural size is in its header, so sprites know it without decoding the picture.
std::unique_ptr<Asset> makeSprite(const fs::path& file, const std::string& relative,
                                  std::string* why) {
    // 24 bytes reach exactly to the end of the size: 8 of signature, 4 of chunk length, 4 of chunk
    // name, 4 of width and 4 of height.
    unsigned char header[24] = {};
    std::ifstream in(file, std::ios::binary);
    in.read(reinterpret_cast<char*>(header), sizeof header);
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // A file that is too short or cannot be opened yields fewer than 24 bytes, so the count is
    // tested before the contents mean anything.
    if (in.gcount() != sizeof header || !std::equal(kSignature, kSignature + 8, header) ||
        std::string_view(reinterpret_cast<const char*>(header + 12), 4) != "IHDR") {
        if (why != nullptr) {
            *why = "not a PNG file";
        }
        return nullptr;
    }
    // PNG numbers are stored high byte first: bytes 00 00 01 00 give 256. Each byte is widened to
    // unsigned 32 bits before the shift, because a byte of 0x80 or more shifted by 24 would not
    // fit a signed int.
    auto big = [&](int at) {
        return (std::uint32_t{header[at]} << 24) | (std::uint32_t{header[at + 1]} << 16) |
               (std::uint32_t{header[at + 2]} << 8) | std::uint32_t{header[at + 3]};
    };
    auto sprite = std::make_unique<Sprite>();
    sprite->file = relative;
    sprite->pixelSize = {static_cast<float>(big(16)), static_cast<float>(big(20))};
    return sprite;
}

// readContentText puts the reason into `why`, so a failure needs no text of its own here. The
// relative path is not needed and stays unnamed.
std::unique_ptr<Asset> makeText(const fs::path& file, const std::string&, std::string* why) {
    std::optional<std::string> read = readContentText(file, why);
    if (!read) {
        return nullptr;
    }
    auto text = std::make_unique<TextAsset>();
    text->text = std::move(*read);
    return text;
}

}  // namespace

// `types` is kept by reference and must outlive the library. The two built-in file kinds are added
// first, so they come before later kinds in the lookup order.
AssetLibrary::AssetLibrary(TypeRegistry& types, fs::path contentDir, Log& log)
    : types_(types),
      contentDir_(std::move(contentDir)),
      report_(log),
      prototypes_(std::make_unique<World>()) {
    registerContentTypes(types_);
    prototypes_->log().setConsole(false);
    prototypes_->beginBuild();  // never closed: nothing in a template ever runs
    addFileKind("sprites", {".png"}, makeSprite);
    addFileKind("text", {".txt", ".json"}, makeText);
}

AssetLibrary::~AssetLibrary() {
    // Members are destroyed in reverse order of declaration, which would take entries_ before
    // prototypes_. The explicit reset turns that round.
    prototypes_.reset();  // template objects go before the assets their fields point at
    entries_.clear();
}

void AssetLibrary::addFileKind(std::string folder, std::vector<std::string> extensions,
                               FileMaker make) {
    // Add kinds before loading starts. A path already cached as Missing is not looked up again,
    // and growing this vector would invalidate the FileKind pointers held by any Source still in
    // use.
    fileKinds_.push_back({std::move(folder), std::move(extensions), std::move(make)});
}

std::string AssetLibrary::fileLabel(const fs::path& relative) const {
    // Normalizing folds away dot segments and generic_string uses forward slashes: with a content
    // folder "game/../content", "build.json" becomes "content/build.json".
    return (contentDir_ / relative).lexically_normal().generic_string();
}

std::string AssetLibrary::typeName(const std::type_info& type) const {
    // Template and the plain Asset base get fixed names before the registry is asked; a type the
    // registry does not know falls back to a name made from its type_info.
    if (type == typeid(Template)) {
        return "Template";
    }
    if (type == typeid(Asset)) {
        return "asset";
    }
    if (const TypeInfo* info = types_.infoOf(type)) {
        return info->name;
    }
    return readableTypeName(type);
}

// ---- lookup -------------------------------------------------------------------------------

std::vector<AssetLibrary::Source> AssetLibrary::sourcesOf(std::string_view path) const {
    std::vector<Source> out;
    const std::string p(path);
    // The order of these loops is the precedence, since acquire takes the first source. The
    // remaining ones are still collected.
    for (const char* folder : {"assets", "templates"}) {
        // The extension is appended to the text rather than set with replace_extension, which
        // would cut a name such as "a.b" down to "a.json".
        fs::path relative = fs::path(folder) / (p + ".json");
        if (isFile(contentDir_ / relative)) {
            out.push_back({std::move(relative), nullptr});
        }
    }
    for (const auto& kind : fileKinds_) {
        for (const auto& extension : kind.extensions) {
            fs::path relative = fs::path(kind.folder) / (p + extension);
            if (isFile(contentDir_ / relative)) {
                out.push_back({std::move(relative), &kind});
            }
        }
    }
    return out;
}

// Creates no entry and does not open the file, so a path whose file turns out to be broken still
// exists.
bool AssetLibrary::exists(std::string_view path) const {
    if (path.starts_with(kGlyphPrefix)) {
        return path.size() > kGlyphPrefix.size();
    }
    // The path rules are checked first, so an ill-formed path is not turned into a file name.
    return isResourcePath(path) && !sourcesOf(path).empty();
}

AssetLibrary::Entry& AssetLibrary::acquire(std::string_view path) {
    const std::string key(path);
    // A hit is returned whatever its state. An entry still in Loading is what ends a cycle: A
    // reads B, B asks for A and gets A's entry instead of starting to load it again.
    if (auto it = entries_.find(key); it != entries_.end()) {
        return it->second;
    }
    // Elements of the map keep their address while it grows, so this entry stays valid
    // while loading it loads further assets.
    Entry& entry = entries_[key];
    // A new entry starts as Missing, so each early return below caches the path as absent. A bare
    // "glyph:" with nothing after it ends up there too.
    if (path.starts_with(kGlyphPrefix)) {
        if (path.size() > kGlyphPrefix.size()) {
            auto sprite = std::make_unique<Sprite>();
            sprite->glyph = std::string(path.substr(kGlyphPrefix.size()));
            sprite->setResourcePath(key);
            entry.asset = std::move(sprite);
            entry.state = State::Ready;
        }
        return entry;
    }
    if (!isResourcePath(path)) {
        return entry;
    }
    const auto sources = sourcesOf(path);
    if (sources.empty()) {
        return entry;
    }
    const Source& source = sources.front();
    if (source.kind != nullptr) {
        // Without a file kind the source comes from one of the two JSON folders, and the first
        // part of its relative path tells which.
        loadFile(entry, key, source);
    } else if (*source.relative.begin() == "assets") {
        loadDataAsset(entry, key, source);
    } else {
        loadTemplate(entry, key, source);
    }
    return entry;
}

const Asset* AssetLibrary::load(std::string_view path) {
    Entry& entry = acquire(path);
    switch (entry.state) {
        case State::Ready:
        // An asset in Loading is handed out although its fields may not all be set yet. Callers
        // that run during a load may keep the pointer but should not rely on the contents.
        case State::Loading:
            return entry.asset.get();
        case State::Missing:
            // This line is logged on each call for the path, whereas the problems inside a file
            // are logged only by the call that first loads it.
            report_.log().error("No asset at resource path '" + std::string(path) + "'");
            return nullptr;
        case State::Broken:
            report_.log().error("Asset '" + std::string(path) + "' could not be loaded");
            return nullptr;
    }
    return nullptr;
}

const Asset* AssetLibrary::find(std::string_view path) {
    Entry& entry = acquire(path);
    // Missing and Broken look the same to the caller; checkContent tells whether a reason was
    // given by comparing error counts around the call.
    const bool usable = entry.state == State::Ready || entry.state == State::Loading;
    return usable ? entry.asset.get() : nullptr;
}

const Template* AssetLibrary::loadTemplate(std::string_view path) {
    return load<Template>(path);
}

void AssetLibrary::reportWrongType(std::string_view path, const Asset& found,
                                   const std::type_info& wanted) {
    // typeid on the reference gives the asset's actual class, so asking for a Sprite where a text
    // file lies says "is a TextAsset, not a Sprite".
    report_.log().error("Asset '" + std::string(path) + "' is a " + typeName(typeid(found)) +
                        ", not a " + typeName(wanted));
}

const Asset* AssetLibrary::findFor(std::string_view path, FieldContext& ctx) {
    // Checked before acquire so that a malformed path gets its own message, rather than "no asset
    // at", and leaves no entry behind.
    if (!path.starts_with(kGlyphPrefix) && !isResourcePath(path)) {
        ctx.error("'" + std::string(path) + "' is not a resource path");
        return nullptr;
    }
    Entry& entry = acquire(path);
    switch (entry.state) {
        case State::Ready:
        case State::Loading:
            return entry.asset.get();
        case State::Missing:
            ctx.error("no asset at '" + std::string(path) + "'");
            return nullptr;
        case State::Broken:
            ctx.error("asset '" + std::string(path) + "' could not be loaded");
            return nullptr;
    }
    return nullptr;
}

// ---- loading each kind --------------------------------------------------------------------

void AssetLibrary::loadDataAsset(Entry& entry, const std::string& path, const Source& source) {
    // Broken is set up front so that each early return refuses the file; only reaching the end can
    // make the entry Ready.
    entry.state = State::Broken;
    const std::string label = fileLabel(source.relative);
    std::string problem;
    std::optional<FieldJson> read = readContentJson(contentDir_ / source.relative, &problem);
    if (!read) {
        report_.error(label, "", problem);
        return;
    }
    FieldJson& json = *read;
    if (!json.is_object()) {
        report_.error(label, "", "expected an object with a type and fields");
        return;
    }
    ContentContext ctx(*this, label);
    const FieldJson* fields = nullptr;
    const TypeRegistry::AssetType* type = nullptr;
    std::string typeText;
    // JSON keys may come in any order, so this pass only remembers the type and the fields. Fields
    // can be read only once the type has made an instance.
    for (const auto& [key, value] : json.items()) {
        if (key == "type") {
            if (!value.is_string()) {
                ctx.problemAt("", "type", "expected a text");
                continue;
            }
            typeText = value.get<std::string>();
            type = types_.asset(typeText);
            if (type == nullptr) {
                ctx.problemAt("", "type", "unknown asset type '" + typeText + "'");
            }
        } else if (key == "fields") {
            if (!value.is_object()) {
                ctx.problemAt("", "fields", "expected an object");
                continue;
            }
            // Points into the parsed document, which lives until this function returns.
            fields = &value;
        } else {
            ctx.problemAt("", key, "unknown key");
        }
    }
    if (type == nullptr) {
        // "missing" is reported only when nothing else went wrong: {"fields": {}} gets it, while
        // {"type": 5} has already got "expected a text".
        if (!ctx.failed()) {
            ctx.problemAt("", "type", "missing");
        }
        return;
    }
    // The instance is stored and marked Loading before the first field is read. Reading a field
    // may load other assets, and those may refer back to this path.
    entry.asset = type->make();
    entry.asset->setResourcePath(path);
    entry.state = State::Loading;
    if (fields != nullptr) {
        // Casting to void* gives the address of the complete object, which can differ from that of
        // its Asset base. FieldInfo::read takes an untyped owner, so the address has to be the
        // right one.
        void* owner = dynamic_cast<void*>(entry.asset.get());
        for (const auto& [name, value] : fields->items()) {
            // Sets the place that error lines name, so it must come before both the lookup and the
            // read of the field.
            ctx.at("", typeText, name);
            const FieldInfo* field = type->info->findField(name);
            if (field == nullptr) {
                ctx.error("unknown field");
                // Goes on to the next field, so that one pass reports the problems of all fields.
                continue;
            }
            field->read(owner, value, ctx);
        }
    }
    // A refused asset is not freed: another asset loaded in the meantime may already point at it.
    // The state alone keeps later lookups from returning it.
    entry.state = ctx.failed() ? State::Broken : State::Ready;
}

void AssetLibrary::loadTemplate(Entry& entry, const std::string& path, const Source& source) {
    entry.state = State::Broken;
    const std::string label = fileLabel(source.relative);
    std::string problem;
    std::optional<FieldJson> read = readContentJson(contentDir_ / source.relative, &problem);
    if (!read) {
        report_.error(label, "", problem);
        return;
    }
    FieldJson& json = *read;
    ContentContext ctx(*this, label);
    if (!json.is_object() || !json.contains("root")) {
        ctx.problemAt("", "", "expected an object with a root");
        return;
    }
    for (const auto& [key, value] : json.items()) {
        if (key != "root") {
            // An unknown key does not stop the load here. The root is still built, so its own
            // problems show up in the same pass, and the failed context refuses the template
            // afterwards.
            ctx.problemAt("", key, "unknown key");
        }
    }
    auto owned = std::make_unique<Template>();
    Template& tmpl = *owned;
    tmpl.setResourcePath(path);
    entry.asset = std::move(owned);
    entry.state = State::Loading;

    // TreeReader builds a list of objects, so the single root is wrapped in an array of one.
    FieldJson list = FieldJson::array();
    list.push_back(json["root"]);
    std::vector<SceneObject*> built;
    TreeReader reader(*this, label);
    const bool ok = reader.build(*prototypes_, list, nullptr, built) && !ctx.failed();
    if (ok && built.size() == 1) {
        tmpl.setRoot(built.front());
        entry.state = State::Ready;
        return;
    }
    // Whatever was built of a refused template is removed, or it would stay in the prototype world
    // as long as the library lives. The Template itself stays in the entry, without a root.
    for (SceneObject* object : built) {
        prototypes_->destroyNow(*object);
    }
    entry.state = State::Broken;
}

void AssetLibrary::loadFile(Entry& entry, const std::string& path, const Source& source) {
    std::string problem;
    // The entry is still Missing while the maker runs, so a maker that looked up its own path
    // would find no asset.
    auto asset = source.kind->make(contentDir_ / source.relative, source.relative.generic_string(),
                                   &problem);
    if (asset == nullptr) {
        report_.error(fileLabel(source.relative), "",
                      problem.empty() ? "cannot be loaded" : problem);
        entry.state = State::Broken;
        return;
    }
    // Set here for all kinds, so a maker need not know the resource path.
    asset->setResourcePath(path);
    entry.asset = std::move(asset);
    entry.state = State::Ready;
}

// ---- the whole folder ---------------------------------------------------------------------

const std::vector<std::string>& AssetLibrary::buildList() {
    if (buildList_) {
        return *buildList_;
    }
    // The list exists before it is read: readBuildList appends to it, and a failed read leaves it
    // empty but present, so the file is not read again.
    buildList_.emplace();
    // The report is shared with all other loading, so validity is judged by the errors this read
    // adds, not by the total.
    const int errorsBefore = report_.errors();
    readBuildList();
    buildListValid_ = report_.errors() == errorsBefore;
    return *buildList_;
}

bool AssetLibrary::buildListValid() {
    // The flag means nothing until the list has been read, so this forces the read.
    buildList();
    return buildListValid_;
}

void AssetLibrary::readBuildList() {
    const std::string label = fileLabel("build.json");
    std::string problem;
    std::optional<FieldJson> read = readContentJson(contentDir_ / "build.json", &problem);
    if (!read) {
        report_.error(label, "", problem);
        return;
    }
    FieldJson& json = *read;
    // The tests run from left to right: "scenes" is only looked into once the document is known to
    // be an object that has it.
    if (!json.is_object() || !json.contains("scenes") || !json["scenes"].is_array()) {
        report_.error(label, "scenes", "expected an array of scene names");
        return;
    }
    for (const auto& [key, value] : json.items()) {
        if (key != "scenes") {
            report_.error(label, key, "unknown key");
        }
    }
    const FieldJson& scenes = json["scenes"];
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        const std::string where = "scenes[" + std::to_string(i) + "]";
        // A slash is allowed in resource paths but not here: scenes lie directly in the scenes
        // folder, so "Menu/Main" is refused.
        if (!scenes[i].is_string() || !isResourcePath(scenes[i].get<std::string>()) ||
            scenes[i].get<std::string>().find('/') != std::string::npos) {
            report_.error(label, where, "expected a scene name");
            continue;
        }
        const std::string name = scenes[i].get<std::string>();
        // Compares with accepted names only. A name without a scene file that is listed twice gets
        // the "no scene file" line both times.
        if (std::find(buildList_->begin(), buildList_->end(), name) != buildList_->end()) {
            report_.error(label, where, "'" + name + "' is listed twice");
            continue;
        }
        if (!isFile(contentDir_ / "scenes" / (name + ".json"))) {
            report_.error(label, where, "no scene file " + fileLabel("scenes/" + name + ".json"));
            continue;
        }
        buildList_->push_back(name);
    }
}

bool AssetLibrary::hasScene(std::string_view name) {
    const auto& names = buildList();
    // A scene file that build.json does not list counts as absent here.
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::vector<std::string> AssetLibrary::resourcePaths() {
    struct Folder {
        std::string name;
        std::vector<std::string> extensions;
    };
    // The folders come in the same order as in sourcesOf, so in a clash between folders the
    // earlier one is named as the first definition.
    std::vector<Folder> folders = {{"assets", {".json"}}, {"templates", {".json"}}};
    for (const auto& kind : fileKinds_) {
        folders.push_back({kind.folder, kind.extensions});
    }
    std::map<std::string, std::string> seen;  // resource path -> file label of its first file
    for (const auto& folder : folders) {
        const fs::path root = contentDir_ / folder.name;
        std::error_code ec;
        if (!fs::is_directory(root, ec)) {
            continue;
        }
        std::vector<fs::path> files;
        for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end;
             it.increment(ec)) {
            // Files whose name starts with a dot are passed over without an error line.
            if (it->is_regular_file(ec) && !it->path().filename().string().starts_with(".")) {
                files.push_back(it->path());
            }
        }
        // Directory order is unspecified; sorting makes the error lines come out the same on each
        // run.
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            const fs::path relative = file.lexically_relative(contentDir_);
            const std::string extension = file.extension().string();
            // The comparison is exact, so "Apple.PNG" is reported where ".png" is expected.
            if (std::find(folder.extensions.begin(), folder.extensions.end(), extension) ==
                folder.extensions.end()) {
                std::string expected;
                for (const auto& e : folder.extensions) {
                    expected += (expected.empty() ? "" : " or ") + e;
                }
                report_.error(fileLabel(relative), "",
                              "not a content file (expected " + expected + ")");
                continue;
            }
            // "content/sprites/ItemSO/Apple.png" becomes "ItemSO/Apple.png" and then
            // "ItemSO/Apple", the inverse of what sourcesOf does.
            fs::path inFolder = file.lexically_relative(root);
            inFolder.replace_extension();
            const std::string path = inFolder.generic_string();
            // emplace leaves an existing element alone, so `it` then leads to the label of the
            // first file.
            auto [it, added] = seen.emplace(path, fileLabel(relative));
            if (!added) {
                report_.error(fileLabel(relative), "",
                              "resource path '" + path + "' is also defined by " + it->second);
            }
        }
    }
    std::vector<std::string> out;
    out.reserve(seen.size());
    for (const auto& [path, file] : seen) {
        out.push_back(path);
    }
    return out;
}

}  // namespace altar
