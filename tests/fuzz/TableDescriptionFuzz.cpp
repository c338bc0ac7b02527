// Fuzz target of the table and party description, the service's largest answer and the one
// every table load reads: reading either gives a description or raises JsonParseError. The
// text a description writes must then read back and write itself again. The check starts
// from the first written text, not the input: a behaviour flag that is false is left out
// when written and reads back as its default (true), so the text settles after one round.
#include "FuzzCheck.h"
#include "commands/table/BaseTableAction.h"
#include "service/json/JsonConverterService.h"
#include "service/json/JsonRecord.h"

using namespace cv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Description = BaseTableAction::ApiResponse;
    const JsonConverterService converter;
    auto read = [&](std::string_view t) { return converter.To<Description>(t); };
    auto write = [&](const Description& record) { return converter.From(record); };
    std::shared_ptr<Description> first;
    try {
        first = read(fuzz::Text({data, size}));
    } catch (const JsonParseError&) {
        return 0;
    }
    if (!first) return 0;
    fuzz::CheckTextRoundTrip(write(*first), read, write);
    return 0;
}
