#pragma once
// The table scene's helpers (ISceneUtil): the table point under a screen point, seat colours,
// players by id, camera distances, what lies on or touches what, images for the overlay, and
// popping elements out of a deck or bag, laid out in rows beside it and taken under the
// player's finger. It keeps nothing between calls beyond what Init gives it. Main thread only.
#include <memory>

#include "engine/scene/Handle.h"
#include "scene/ISceneUtil.h"

namespace cv {

class IGameScene;
class IInputManager;
class IResourceManager;
class Model;
class ShowElementActionsSignal;
class Transform;

class SceneUtil final : public ISceneUtil {
public:
    SceneUtil(Model* domainModel, IGameScene* gameScene, IInputManager* inputManager,
              IResourceManager* resManager, std::shared_ptr<ShowElementActionsSignal> showElementActions)
        : _domainModel(domainModel),
          _gameScene(gameScene),
          _inputManager(inputManager),
          _resManager(resManager),
          _showElementActions(std::move(showElementActions)) {}

    // The facade and the utilities each hold the other; the container sets this one after
    // making both.
    void SetGameScene(IGameScene* gameScene) { _gameScene = gameScene; }

    // The seat-colour table; mid grey for a value outside it.
    static Vec4 StaticGetColorById(int32_t playerColor);

    void Init(SceneSurface* sceneSurface, Camera* camera, GameObject* container) override;
    Camera* GetCamera() override;
    Vec3 ScreenToSurfacePoint(const Vec2& screenPoint) override;
    Vec3 ScreenToSurfacePoint(const Vec3& screenPoint) override;
    bool ScreenToSurfacePoint(const Vec3& screenPoint, Vec3& surfacePoint) override;
    Vec4 GetColorById(int32_t colorId) override { return StaticGetColorById(colorId); }
    std::shared_ptr<Player> GetPlayerById(int32_t id) override;
    float GetDistanceFromCamera(const Vec3& position) override;
    float GetPerspectiveScreenSize(float distance) override;
    Vec3 GetDeckPosition(SceneElement& deck, const Vec3& oldSize, const Vec3& newSize) override;
    bool InteractionAllowed(const std::vector<SceneElement*>& elements) override;
    std::vector<SceneElement*> PopFromContainer(SceneElement& element, int32_t amount, const Vec3& positionOffset,
                                                bool fromBack) override;
    std::vector<SceneElement*> RepositionForDrag(const std::vector<int32_t>& elementsIds,
                                                 const Vec3& initialScenePosition, uint8_t face,
                                                 const Vec3& posOffset) override;
    std::shared_ptr<TextureSignal> LoadTexture(const std::string& url, int32_t width, int32_t height) override;
    std::shared_ptr<TextureSignal> LoadTextureCrop(const std::string& url, int32_t width, int32_t height) override;
    std::vector<SceneElement*> CollectCollisions(const std::vector<SceneElement*>& elements,
                                                 bool excludeInitial) override;
    std::vector<SceneElement*> CollectCollisionsToRotate(const std::vector<SceneElement*>& elements,
                                                         bool excludeInitial) override;
    void CollectElementCollisions(SceneElement* element, std::vector<SceneElement*>& list,
                                  const std::vector<SceneElement*>& sceneElements, bool inBounds, bool getAll) override;
    void DispatchCollisions(const std::vector<SceneElement*>& elements) override;
    std::vector<SceneElement*> CollectAndDispatchCollisions(const std::vector<SceneElement*>& elements,
                                                            bool excludeInitial) override;

    // The query that LoadTexture and LoadTextureCrop join to the URL ("&" when it has one).
    static std::string TextureUrl(const std::string& url, int32_t width, int32_t height, bool crop);

private:
    template <class Allow>
    std::vector<SceneElement*> Collect(const std::vector<SceneElement*>& elements, bool excludeInitial, Allow&& allow);
    Vec3 GedWorldDeltaFromScreen(const Vec3& startPos, const Vec2& screenDelta);

    Model* _domainModel;
    IGameScene* _gameScene;
    IInputManager* _inputManager;
    IResourceManager* _resManager;
    std::shared_ptr<ShowElementActionsSignal> _showElementActions;
    Handle<SceneSurface> _sceneSurface;
    Handle<Camera> _camera;
    Handle<Transform> _containerTransform;
};

}  // namespace cv
