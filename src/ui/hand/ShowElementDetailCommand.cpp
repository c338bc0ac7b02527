/*
 * Opens the enlarged view that suits a table element. Execute asks PopupOf which window applies
 * and MeshOf which mesh to show, and both answers must be usable before a window is requested, so
 * a refused element opens none. The chosen view is then initialised with the mesh, texture, face
 * and bounding box, and the game scene is told that a detail is shown.
 */
#include "ui/hand/ShowElementDetailCommand.h"

#include "app/IWindowsManager.h"
#include "base/Log.h"
#include "core/input/IInputManager.h"
#include "core/resources/IResourceManager.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "model/Model.h"
#include "model/elements/Element.h"
#include "model/players/Player.h"
#include "platform/compose/Injector.h"
#include "scene/IGameScene.h"
#include "scene/elements/ElementView.h"
#include "scene/elements/SceneElement.h"
#include "scene/elements/SceneVerticalToken.h"
#include "scene/elements/VerticalTokenScript.h"
#include "service/records/ManifestInfo.h"
#include "ui/hand/CounterPanelView.h"
#include "ui/hand/ElementDetailView.h"
#include "ui/hand/PictureCounterPanelView.h"

namespace cv {
namespace {

enum class Popup { None, Detail, PictureCounter, Counter };

// A missing model or a missing current player counts as not being allowed to act.
bool MayInteract(Model* model) {
    const auto& player = model ? model->CurrentPlayer() : nullptr;
    return player && player->AbleInteractWithScene();
}

// The detail view does not depend on the player's right to act; the two counter editors do.
// Counters are kept out of the first test, so a flat counter with atlases still reaches its
// editor, and a deck with atlases ends as None.
Popup PopupOf(const ManifestInfo& manifest, Model* model) {
    const GameElementType type = manifest.ElementType;
    const bool counter = type == GameElementType::Counters || type == GameElementType::PictureCounters;
    if (manifest.Representation == RepresentationType::FlatReconstruction && manifest.Atlases &&
        !manifest.Atlases->empty() && type != GameElementType::Decks && !counter)
        return Popup::Detail;
    if (!counter || !MayInteract(model)) return Popup::None;
    return type == GameElementType::PictureCounters ? Popup::PictureCounter : Popup::Counter;
}

// The renderer is a plain pointer that this struct does not own, so the result is to be used while
// the element's view exists. The mesh and the box are shared.
struct MeshSource {
    MeshRenderer* Renderer = nullptr;
    std::shared_ptr<Mesh> Shape;
    std::shared_ptr<Vector3> Bounding;
};

MeshSource MeshOf(SceneElement& element, const ManifestInfo& manifest) {
    ElementView* view = element.View();
    if (!view) return {};
    // A token that stands is drawn by a separate upright mesh and has its own box, BoundingBox2.
    // One that lies flat, or has no upright mesh, falls through to the ordinary renderer and
    // BoundingBox.
    if (manifest.ElementType == GameElementType::VerticalTokens) {
        auto* token = dynamic_cast<SceneVerticalToken*>(&element);
        Transform* upright = view->VerticalMesh();
        if (token && token->IsVertical() && upright) {
            auto* renderer = upright->GetGameObject()->GetComponent<MeshRenderer>().get();
            return {renderer, renderer ? renderer->DrawnMesh() : nullptr, manifest.BoundingBox2};
        }
    }
    MeshRenderer* renderer = view->Renderer();
    // A missing renderer gives an empty shape as well, and Execute turns both away.
    return {renderer, renderer ? renderer->DrawnMesh() : nullptr, manifest.BoundingBox};
}

}  // namespace

// Services fetched with TryGet may be absent: PopupOf accepts a null model and Execute checks the
// scene before using it. The model is kept as a plain pointer, so the command does not keep it
// alive.
ShowElementDetailCommand::ShowElementDetailCommand(Injector& injector)
    : WindowManager(injector.Get<IWindowsManager>()),
      ResourceManager(injector.TryGet<IResourceManager>()),
      InputManager(injector.TryGet<IInputManager>()),
      GameScene(injector.TryGet<IGameScene>()),
      DomainModel(injector.TryGet<Model>().get()) {}

void ShowElementDetailCommand::Execute(const std::shared_ptr<SceneElement>& element, int32_t face) {
    const auto domain = element ? element->DomainElement() : nullptr;
    const auto manifest = domain ? domain->Manifest() : nullptr;
    if (!manifest) return;
    const Popup popup = PopupOf(*manifest, DomainModel);
    if (popup == Popup::None) return;
    // An element whose build made no mesh has nothing to enlarge.
    const MeshSource source = MeshOf(*element, *manifest);
    if (!source.Renderer || !source.Shape) {
        Log::Warn("No detail for the element {0}: it has no mesh", domain->Id());
        return;
    }

    // The three windows share this base, so a single Init call below serves whichever was opened.
    std::shared_ptr<ElementViewBase> view;
    switch (popup) {
        case Popup::Detail:
            view = WindowManager->Show<ElementDetailView>(GUIElements::ElementDetail, ShowMethod::ModalNoVisualization,
                                                          RenderCamera::PixelPerfect, true);
            break;
        case Popup::PictureCounter:
            view = WindowManager->Show<PictureCounterPanelView>(GUIElements::MobilePictureCounterPanel,
                                                                ShowMethod::ModalVisualization, RenderCamera::PixelPerfect, true);
            break;
        case Popup::Counter:
            view = WindowManager->Show<CounterPanelView>(GUIElements::MobileCounterPanel, ShowMethod::ModalVisualization,
                                                         RenderCamera::PixelPerfect, true);
            break;
        // Already returned above; the case keeps the switch complete.
        case Popup::None:
            break;
    }
    // When no view comes back, nothing is initialised and the scene is not told of a detail.
    if (!view) return;

    // Face 0 gives 1 and face 1 gives 0; a higher face also gives 0, since for 2 the test 3 < 2
    // fails.
    int32_t shown = FaceIndex(face);
    if (manifest->ElementType == GameElementType::Tokens && manifest->TokenType == TokenType::Vertical) shown = 1;
    const auto& material = source.Renderer->SharedMaterial();
    // An element without a box passes a zero vector.
    const Vec3 bounding = source.Bounding ? Vec3(source.Bounding->X, source.Bounding->Y, source.Bounding->Z) : Vec3(0);
    view->Init(ResourceManager, InputManager, shown, element, material ? material->GetTexture(Material::MainTextureProperty) : nullptr,
               source.Shape, bounding);
    if (GameScene) GameScene->SetDetailShown(true);
}

}  // namespace cv
