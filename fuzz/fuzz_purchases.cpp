// The store's settings, the simulated store's ledger and the granted-purchases ledger: any
// content reads as a value or is refused with its reason, and a ledger that cannot be read is
// left as it is.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/storage/data_folder.h"
#include "platform/store/simulated_store.h"
#include "platform/world/world.h"
#include "services/purchases/purchase_ledger.h"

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

std::string rawFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    altar::World& w = world();
    auto& folder = *w.service<altar::DataFolder>();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string why;
    (void)altar::SimulatedStore::ReadSettings(text, &why);
    if (!folder.writeText(altar::SimulatedStore::kLedgerFile, text) ||
        !folder.writeText(altar::PurchaseLedger::kFile, text)) {
        return 0;
    }
    {
        altar::SimulatedStore store(w, &folder, {});
        store.Approve("gems");
    }
    {
        altar::PurchaseLedger ledger(&folder, w.log());
        if (ledger.usable()) {
            ledger.Finish("sim-1");
        } else if (rawFile(folder.resolve(altar::PurchaseLedger::kFile)) != text) {
            std::abort();  // an unreadable ledger must be left as it was, byte for byte
        }
    }
    w.log().clearCapture();
    return 0;
}
