#pragma once
// The base of the popups that show one element of the table enlarged (the detailed view and
// the counter editors): the element's mesh and texture drawn with the unlit preview shader,
// at a scale fitted to the screen, turned by 180 degrees about the vertical axis for a face
// other than 0, and closed through one signal.
//
// A popup is given the element's scene object, with the texture and mesh of its model and
// its bounding box; what it needs of the element it reads from the scene object's domain
// element.
// Main thread only.
#include <cstdint>
#include <memory>

#include "engine/runtime/ViewBehaviour.h"
#include "engine/scene/EngineMath.h"
#include "platform/compose/Signal.h"

namespace cv {

class SceneElement;
class IInputManager;
class IResourceManager;
class Mesh;
class MeshFilter;
class MeshRenderer;
class Texture2D;

class ElementViewBase : public ViewBehaviour {
public:
    static constexpr const char* PreviewShader = "Corvana/Unlit Element Preview";

    // The popup's mediator closes the window when it fires.
    Signal<> CloseSignal;
    // Set in the template; the renderer's transform carries the model's scale and turn.
    std::weak_ptr<cv::MeshFilter> MeshFilter;
    std::weak_ptr<cv::MeshRenderer> MeshRenderer;

    virtual void Init(std::shared_ptr<IResourceManager> resources, std::shared_ptr<IInputManager> input, int32_t face,
                      std::shared_ptr<SceneElement> sceneElement, std::shared_ptr<Texture2D> targeTexture,
                      std::shared_ptr<Mesh> targetMesh, const Vec3& bounding) = 0;
    virtual void AdaptScale() {}

protected:
    // A new material of the preview shader with the texture, the mesh, and the turn.
    void ShowModel(const std::shared_ptr<Texture2D>& texture, const std::shared_ptr<Mesh>& mesh, int32_t face);
    // The model's local scale (zoom, zoom, 1).
    void SetModelZoom(float zoom);
    void OnDestroy() override;
};

}  // namespace cv
