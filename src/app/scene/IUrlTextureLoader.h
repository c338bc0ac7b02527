#pragma once
// A picture by URL at a size, as the interface asks the table scene's utilities for one: the
// URL gets "?width=W&height=H&auto_optimize=low" unless it is a "file://" address, and the
// picture comes through the resource manager, cached by URL. The returned signal fires once,
// with the picture or with none. The table scene implements it.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/compose/Signal.h"

namespace cv {

class Texture2D;

class IUrlTextureLoader {
public:
    virtual ~IUrlTextureLoader() = default;
    virtual std::shared_ptr<Signal<std::shared_ptr<Texture2D>>> LoadTexture(const std::string& url, int32_t width,
                                                                            int32_t height) = 0;
};

}  // namespace cv
