#pragma once
// What the content loaders read of the application configuration, which lives above this
// layer: the content-delivery bases and the client mode.
#include <string>

#include "model/Model.h"

namespace cv {

class IContentConfig {
public:
    virtual ~IContentConfig() = default;
    // The base of versions, manifest and bundle URLs.
    virtual std::string CurrentCDN() const = 0;
    // The delivery base of relative bundle URLs; empty when unset.
    virtual std::string CdnPullUrl() const = 0;
    // The client mode, by the numbers of the model mode.
    virtual ModelMode ClientMode() const = 0;
};

}  // namespace cv
