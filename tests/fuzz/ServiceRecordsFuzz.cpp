// Fuzz target of the service's JSON records as the converter reads them: the first byte
// picks a record, the rest is its text. Reading either gives a record or raises
// JsonParseError; a record read is written, and what was written reads back into a record
// that writes the very same text again.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "FuzzCheck.h"
#include "JsonService.h"
#include "service/records/BehaviourInfo.h"
#include "service/records/CameraSettings.h"
#include "service/records/ManifestInfo.h"
#include "service/records/SeatRecords.h"
#include "service/records/TableRecords.h"
#include "service/records/TurnbasedInfo.h"
#include "service/records/UserRecords.h"
#include "service/web/ApiExtension.h"

using namespace cv;

namespace {

// The records of the web API's answers that a client reads: an element kind's manifest, the
// table's seats, settings and turn state, the saved and changed element states, scores and
// text statuses, a user, an element kind's behaviour, a seat's camera views and a table's chat
// log. Read the same way from content
// bundles: a locale's texts (and the locale map) and the manifests a game's bundle patches.
using fuzz::RecordRoundTrip;
const std::function<void(std::string_view)> Records[] = {
    RecordRoundTrip<ManifestInfo>,      RecordRoundTrip<GameTableSeat>,      RecordRoundTrip<GameTableSettings>,
    RecordRoundTrip<TurnbasedInfo>,     RecordRoundTrip<ElementSetupState>,  RecordRoundTrip<ElementPartyState>,
    RecordRoundTrip<GamePartyScore>,    RecordRoundTrip<TextStatus>,         RecordRoundTrip<Services::UserInfo>,
    RecordRoundTrip<std::map<std::string, std::string>>, RecordRoundTrip<std::vector<std::shared_ptr<ManifestInfo>>>,
    RecordRoundTrip<BehaviourInfo>,
    // A seat's camera view and its presets, as the service keeps them for the seat.
    RecordRoundTrip<CameraSettings>,    RecordRoundTrip<CameraPresetArray>,
    // The presets' own reader takes either form and reads anything else as no preset.
    [](std::string_view text) {
        fuzz::InstallJsonService();
        const auto presets = CameraSettingsExtension::FromJson(nullptr, std::string(text));
        CV_FUZZ_CHECK(presets.size() == CameraSettingsExtension::PresetReadSlots, "every preset slot is read");
    },
    // A table's chat log: the players' own texts.
    RecordRoundTrip<std::vector<ApiExtension::ChatMessage>>,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    Records[data[0] % std::size(Records)](fuzz::Text({data + 1, size - 1}));
    return 0;
}
