// Fuzz target of the direct reader of element-state texts: the first byte picks the kind
// (plain element, counter, hidden area, table, container), the rest is the text. Whatever the
// direct reader reads must read the tree's way into an equal record, and whatever a record
// writes must be read directly (StateTextDifferential.h).
#include <cstdio>
#include <string>

#include "FuzzCheck.h"
#include "JsonService.h"
#include "StateTextDifferential.h"

using namespace cv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::InstallJsonService();
    if (size == 0) return 0;
    const auto kind = static_cast<fuzz::StateKind>(data[0] % static_cast<int>(fuzz::StateKind::Count));
    bool direct = false;
    const std::string difference = fuzz::DirectReadDifference(kind, fuzz::Text({data + 1, size - 1}), direct);
    if (!difference.empty()) std::fprintf(stderr, "%s state: %s\n", fuzz::StateKindName(kind), difference.c_str());
    CV_FUZZ_CHECK(difference.empty(), "the direct reading agrees with the tree reading");
    return 0;
}
