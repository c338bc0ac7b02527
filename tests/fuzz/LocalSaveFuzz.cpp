// Fuzz target of the local save reader: the input is written as the save file of a table
// played on one device and read back through the provider, as the table build reads it. A
// damaged save gives no state and never an exception; a save read is written, and what was
// written reads back into a save that writes the very same text again.
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "FuzzCheck.h"
#include "app/LocalGameStateProvider.h"
#include "model/Config.h"
#include "model/LocalSaveState.h"
#include "service/JsonConverterService.h"
#include "service/JsonRecord.h"

using namespace cv;

namespace {

// A folder of the process's own, removed when it ends.
struct SaveFolder {
    std::filesystem::path Path;
    SaveFolder() {
        char pattern[] = "/tmp/cv-fuzz-save-XXXXXX";
        CV_FUZZ_CHECK(mkdtemp(pattern) != nullptr, "a temporary folder can be made");
        Path = pattern;
    }
    ~SaveFolder() {
        std::error_code ec;
        std::filesystem::remove_all(Path, ec);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const SaveFolder folder;
    static const bool installed = [] {
        Config::Instance().SetJsonConverter(std::make_shared<JsonConverterService>());
        return true;
    }();
    (void)installed;

    LocalGameStateProvider provider(1234, nullptr, folder.Path.string());
    {
        std::ofstream file(provider.SavePath(), std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const std::shared_ptr<LocalSaveState> state = provider.GetState();
    if (!state) return 0;

    // The provider read the file; what it gave must survive the converter's round trip.
    const JsonConverterService converter;
    const std::string text = converter.From(*state);
    fuzz::CheckTextRoundTrip(
        text, [&](std::string_view t) { return converter.To<LocalSaveState>(t); },
        [&](const LocalSaveState& save) { return converter.From(save); });
    return 0;
}
