// Content files: any text as a scene file is built or refused with error lines, never a
// crash; the same text as a data asset is loaded or refused.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/game_registry.h"
#include "platform/content/asset_library.h"
#include "platform/content/scene_files.h"
#include "platform/content/type_registry.h"
#include "platform/log/log.h"
#include "platform/world/world.h"

namespace {

// One folder, type registry and log serve every input: they are built on the first call and kept
// until the process ends.
struct Setup {
    std::filesystem::path dir;
    altar::TypeRegistry types;
    altar::Log log;
    Setup() {
        char pattern[] = "/tmp/altar-fuzz-content-XXXXXX";
        // mkdtemp fills in the X's in place and returns null on failure; the fixed path then takes
        // over, and create_directories makes it.
        const char* made = ::mkdtemp(pattern);
        dir = made != nullptr ? made : "/tmp/altar-fuzz-content";
        std::filesystem::create_directories(dir / "scenes");
        std::filesystem::create_directories(dir / "assets" / "SO");
        std::ofstream(dir / "build.json") << R"({"scenes": ["Main"]})";
        log.setConsole(false);
        altar::registerAllTypes(types);
    }
};

Setup& setup() {
    static Setup* instance = new Setup();
    return *instance;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Setup& s = setup();
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The temporary stream closes at the end of the statement, so the whole text is on disk before
    // the library reads it; truncation removes the previous input.
    std::ofstream(s.dir / "scenes" / "Main.json", std::ios::binary | std::ios::trunc) << text;
    std::ofstream(s.dir / "assets" / "SO" / "Fuzz.json", std::ios::binary | std::ios::trunc)
        << text;
    {
        altar::AssetLibrary library(s.types, s.dir, s.log);
        altar::World scratch;
        scratch.log().setConsole(false);
        scratch.beginBuild();
        altar::buildSceneFile(scratch, library, "Main");
        library.find("SO/Fuzz");
    }
    // This log outlives the call, so lines captured for one input would otherwise pile up over a
    // long run.
    s.log.clearCapture();
    return 0;
}
