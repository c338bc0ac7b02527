// Fuzz target of the local save reader: the input is written as the save file of a table
// played on one device and read back through the provider, as the table build reads it. A
// damaged save gives no state and never an exception; a save read is written, and what was
// written reads back into a save that writes the very same text again.
#include <filesystem>

#include "FuzzCheck.h"
#include "JsonService.h"
#include "app/LocalGameStateProvider.h"
#include "model/loading/LocalSaveState.h"
#include "service/json/JsonConverterService.h"
#include "service/json/JsonRecord.h"

using namespace cv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::TemporaryFolder folder("save");
    fuzz::InstallJsonService();

    LocalGameStateProvider provider(1234, nullptr, folder.Path.string());
    fuzz::WriteFile(provider.SavePath(), {data, size});
    const std::shared_ptr<LocalSaveState> state = provider.GetState();
    // A save kept aside is the reader's answer to a damaged one; the next input starts afresh.
    if (const std::string aside = provider.TakeSetAside(); !aside.empty()) std::filesystem::remove(aside);
    if (!state) return 0;

    // The provider read the file; what it gave must survive the converter's round trip.
    const JsonConverterService converter;
    const std::string text = converter.From(*state);
    fuzz::CheckTextRoundTrip(
        text, [&](std::string_view t) { return converter.To<LocalSaveState>(t); },
        [&](const LocalSaveState& save) { return converter.From(save); });
    return 0;
}
