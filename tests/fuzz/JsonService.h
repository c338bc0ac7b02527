#pragma once
// The JSON service of the client, installed in Config once per fuzz process, as start-up
// installs it: for the targets whose decoders read through the installed converter.
#include <memory>

#include "model/Config.h"
#include "service/json/JsonConverterService.h"

namespace cv::fuzz {

inline void InstallJsonService() {
    static const bool installed = [] {
        Config::Instance().SetJsonConverter(std::make_shared<JsonConverterService>());
        return true;
    }();
    (void)installed;
}

}  // namespace cv::fuzz
