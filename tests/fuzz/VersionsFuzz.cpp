// Fuzz target of the versions file reader: the input is the versions file the content host
// (or the built-in resources) hands the start-up. A file that does not read fails with one of
// the errors the reader documents and nothing else; a file read finds every file it lists,
// whose URL then names its version.
#include <stdexcept>

#include "FuzzCheck.h"
#include "core/resources/VersionProcessor.h"
#include "service/json/JsonConverterService.h"
#include "service/json/JsonRecord.h"

using namespace cv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string base = "https://cdn.example.invalid/";
    const std::string text(fuzz::Text({data, size}));
    const auto converter = std::make_shared<JsonConverterService>();
    VersionProcessor versions(converter);
    try {
        versions.Init(text, base);
    } catch (const VersionProcessorException&) {
        return 0;
    } catch (const JsonParseError&) {
        return 0;
    } catch (const std::invalid_argument&) {
        return 0;  // a version or checksum that is no number
    } catch (const std::out_of_range&) {
        return 0;  // one beyond 32 bits
    }
    // Read as the reader itself reads it: the text did read, or Init would have thrown.
    JsonValue root;
    if (!converter->Parse(text, root) || !root.is_object()) {
        CV_FUZZ_CHECK(versions.Count() == 0, "a text that is no object lists no file");
        return 0;
    }
    CV_FUZZ_CHECK(versions.Count() == root.size(), "every file listed is read");
    for (const auto& [path, entry] : root.items()) {
        // A path that holds the base itself is looked up without it (the base is cut out of a URL).
        if (path.find(base) != std::string::npos) continue;
        CV_FUZZ_CHECK(versions.Has(base + path), "a file listed is found");
        const std::string url = versions.Get(base + path);
        CV_FUZZ_CHECK(url.starts_with(base) && url != base + path, "a file listed gets its versioned URL");
    }
    return 0;
}
