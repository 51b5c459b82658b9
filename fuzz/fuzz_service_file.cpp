// Service files (lists of ids in the data folder): any content reads as a list or as empty
// with a warning, and is never lost.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/storage/data_folder.h"
#include "platform/world/world.h"
#include "services/id_list_file.h"

namespace {

altar::World& world() {
    static altar::World* instance = [] {
        char pattern[] = "/tmp/altar-fuzz-XXXXXX";
        const char* folder = ::mkdtemp(pattern);
        auto* w = new altar::World();
        w->log().setConsole(false);
        w->addService<altar::DataFolder>(w->log(), folder != nullptr ? folder : "/tmp");
        return w;
    }();
    return *instance;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    altar::World& w = world();
    auto& folder = *w.service<altar::DataFolder>();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::error_code ec;
    std::filesystem::remove(folder.root() / "Ids.txt.broken", ec);
    if (!folder.writeText("Ids.txt", text)) {
        return 0;
    }
    altar::IdListFile file(w, "/Ids.txt");
    const auto ids = file.load();
    file.save(ids);
    w.log().clearCapture();
    return 0;
}
