#pragma once
// The JSON service of the client, installed in Config once per fuzz process, as start-up
// installs it: for the targets whose decoders read through the installed converter. And the
// round trip of the targets that read records with the converter.
#include <memory>
#include <string_view>

#include "FuzzCheck.h"
#include "model/Config.h"
#include "service/json/JsonConverterService.h"
#include "service/json/JsonRecord.h"

namespace cv::fuzz {

inline void InstallJsonService() {
    static const bool installed = [] {
        Config::Instance().SetJsonConverter(std::make_shared<JsonConverterService>());
        return true;
    }();
    (void)installed;
}

// Reading the text as T gives a record or raises JsonParseError; a record read is written,
// and what was written reads back into a record that writes the very same text again.
template <class T>
void RecordRoundTrip(std::string_view text) {
    const JsonConverterService converter;
    CheckTextRoundTrip(
        text, [&](std::string_view t) { return converter.To<T>(t); },
        [&](const T& record) { return converter.From(record); });
}

}  // namespace cv::fuzz
