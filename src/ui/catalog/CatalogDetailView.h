#pragma once
// The enlarged preview of a catalog element in the setup editor: a loading stub shown while the
// picture loads, the picture at a size, and the signal by which the view asks to be closed.
// Without a picture widget set in the template it takes the first texture widget among its
// children when it wakes; with none at all it logs an assertion and shows no picture.
// Main thread only.
#include <cstdint>
#include <memory>

#include "engine/runtime/ViewBehaviour.h"
#include "platform/compose/Signal.h"

namespace cv {

class GameObject;
class Texture2D;
class UITexture;

class CatalogDetailView : public ViewBehaviour {
public:
    // Set in the template; either may be none.
    std::weak_ptr<GameObject> LoadingStub;
    std::weak_ptr<UITexture> Picture;

    Signal<> CloseSignal;

    void ShowLoading(bool isVisible);
    // Shows the picture at the size, in pixels of the relative root.
    void Init(const std::shared_ptr<Texture2D>& texture, int32_t width, int32_t height);

    const std::shared_ptr<Texture2D>& Texture() const { return _texture; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<Texture2D> _texture;
};

}  // namespace cv
