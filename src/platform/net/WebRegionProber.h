#pragma once
#include "service/connection/IRegionPinger.h"

namespace cv {

// The HTTP probe's requests of the region choice, as downloads of the engine's web download
// (on the main-thread HTTP client, pumped by the frame loop). An answer below status 400
// counts as success; dropping a probe stops its download.
class WebRegionProber : public IWebProber {
public:
    std::unique_ptr<IWebProbe> Get(const std::string& url) override;
};

}  // namespace cv
