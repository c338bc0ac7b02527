#include "scene/SceneUrlTextureLoader.h"

#include "scene/ISceneUtil.h"

namespace cv {

std::shared_ptr<Signal<std::shared_ptr<Texture2D>>> SceneUrlTextureLoader::LoadTexture(const std::string& url,
                                                                                       int32_t width, int32_t height) {
    auto answer = std::make_shared<Signal<std::shared_ptr<Texture2D>>>();
    auto loading = _util ? _util->LoadTexture(url, width, height) : nullptr;
    if (!loading) return answer;
    // The resource manager holds its signal until it fires; the answer is held by the caller.
    std::weak_ptr<Signal<std::shared_ptr<Texture2D>>> weak = answer;
    loading->Add([weak](const std::shared_ptr<Texture2D>& texture) {
        if (auto live = weak.lock()) live->Dispatch(texture);
    });
    return answer;
}

}  // namespace cv
