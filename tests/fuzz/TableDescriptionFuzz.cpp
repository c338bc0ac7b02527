// Fuzz target of the table and party description, the service's largest answer and the one
// every table load reads: reading either gives a description or raises JsonParseError; a
// description read is written, and what was written reads back into one that writes the very
// same text again.
#include "FuzzCheck.h"
#include "commands/BaseTableAction.h"
#include "service/JsonConverterService.h"
#include "service/JsonRecord.h"

using namespace cv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Description = BaseTableAction::ApiResponse;
    const JsonConverterService converter;
    fuzz::CheckTextRoundTrip(
        fuzz::Text({data, size}), [&](std::string_view t) { return converter.To<Description>(t); },
        [&](const Description& record) { return converter.From(record); });
    return 0;
}
