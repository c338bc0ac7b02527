#pragma once
// The detailed view of one element of the table: its mesh and texture enlarged above the
// table, fitted to the screen, with a stub shown while a picture loads. Space or either mouse
// button closes it wherever the pointer is.
// Main thread only.
#include <cstdint>
#include <memory>

#include "ui/hand/ElementViewBase.h"

namespace cv {

class GameObject;
class ManifestInfo;
class UIKeyListener;

class ElementDetailView : public ElementViewBase {
public:
    // Set in the template.
    std::weak_ptr<GameObject> LoadingStub;
    std::weak_ptr<UIKeyListener> Listener;

    void Init(std::shared_ptr<IResourceManager> resources, std::shared_ptr<IInputManager> input, int32_t face,
              std::shared_ptr<SceneElement> sceneElement, std::shared_ptr<Texture2D> targeTexture,
              std::shared_ptr<Mesh> targetMesh, const Vec3& bounding) override;
    // Fits the model to the pixel-perfect root's size; without a manifest the scale stays.
    void AdaptScale() override;
    void ShowLoading(bool isVisible);

private:
    std::shared_ptr<ManifestInfo> _manifestInfo;
    Vec3 _bounding{0};
    std::shared_ptr<IInputManager> _input;
};

}  // namespace cv
