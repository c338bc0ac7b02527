#pragma once
// The interface's pictures by URL, fetched through the table scene's utilities (their size
// query and the resource manager's cache). Main thread only.
#include <memory>

#include "app/scene/IUrlTextureLoader.h"

namespace cv {

class ISceneUtil;

class SceneUrlTextureLoader final : public IUrlTextureLoader {
public:
    explicit SceneUrlTextureLoader(std::shared_ptr<ISceneUtil> util) : _util(std::move(util)) {}
    // The signal fires once with the picture, or with none when there is no loader.
    std::shared_ptr<Signal<std::shared_ptr<Texture2D>>> LoadTexture(const std::string& url, int32_t width,
                                                                    int32_t height) override;

private:
    std::shared_ptr<ISceneUtil> _util;
};

}  // namespace cv
