// Fuzz target of the application's own JSON records as the converter reads them: the first
// byte picks a record, the rest is its text. The friends-at-a-table reply comes from the web
// API, the tutorial's ignore list and the device's settings from the local settings, the
// catalog's page and group path from the web API. Reading either gives a record or raises
// JsonParseError; a record read is written, and what was written reads back into a record
// that writes the very same text again.
#include <functional>
#include <vector>

#include "FuzzCheck.h"
#include "JsonService.h"
#include "app/TutorialType.h"
#include "app/actions/CatalogRecords.h"
#include "app/friends/GetFriendsByTableCommand.h"
#include "core/settings/SettingsData.h"

using namespace cv;

namespace {

const std::function<void(std::string_view)> Records[] = {
    fuzz::RecordRoundTrip<GetFriendsByTableCommand::ApiResponse>,
    fuzz::RecordRoundTrip<std::vector<TutorialType>>,
    fuzz::RecordRoundTrip<CatalogElementsResponse>,
    fuzz::RecordRoundTrip<CatalogPathResponce>,
    fuzz::RecordRoundTrip<SettingsData>,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    Records[data[0] % std::size(Records)](fuzz::Text({data + 1, size - 1}));
    return 0;
}
