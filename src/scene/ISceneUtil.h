#pragma once
// The table scene's helpers: where a screen point meets the table, seat colours, players by
// id, camera distances, what lies on or touches what, images for the overlay, and popping
// elements out of a deck or bag under the player's finger. Bound once per scene context;
// usable after Init. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/resources/AssetMap.h"
#include "engine/scene/EngineMath.h"

namespace cv {

class Camera;
class GameObject;
class Player;
class SceneElement;
class SceneSurface;
class Texture2D;

class ISceneUtil {
public:
    using Elements = std::vector<SceneElement*>;
    using TextureSignal = TypedAssetSignal<Texture2D>;

    virtual ~ISceneUtil() = default;
    virtual void Init(SceneSurface* sceneSurface, Camera* camera, GameObject* container) = 0;
    // The engine camera of the table scene; null while there is none.
    virtual Camera* GetCamera() = 0;
    // The point of the table surface under the screen point (pixels, bottom-left origin), in
    // the scene root's space; the zero vector (or false) when the ray misses.
    virtual Vec3 ScreenToSurfacePoint(const Vec2& screenPoint) = 0;
    virtual Vec3 ScreenToSurfacePoint(const Vec3& screenPoint) = 0;
    virtual bool ScreenToSurfacePoint(const Vec3& screenPoint, Vec3& surfacePoint) = 0;
    // The display colour of a seat colour id; mid grey for an unknown one.
    virtual Vec4 GetColorById(int32_t colorId) = 0;
    virtual std::shared_ptr<Player> GetPlayerById(int32_t id) = 0;
    virtual float GetDistanceFromCamera(const Vec3& position) = 0;
    virtual float GetPerspectiveScreenSize(float distance) = 0;
    // The deck's local position raised by half the change of its height.
    virtual Vec3 GetDeckPosition(SceneElement& deck, const Vec3& oldSize, const Vec3& newSize) = 0;
    virtual bool InteractionAllowed(const Elements& elements) = 0;
    // Pops elements out of a deck or bag and lays them out for dragging; empty when there is
    // nothing to pop.
    virtual Elements PopFromContainer(SceneElement& element, int32_t amount, const Vec3& positionOffset,
                                      bool fromBack) = 0;
    virtual Elements RepositionForDrag(const std::vector<int32_t>& elementsIds, const Vec3& initialScenePosition,
                                       uint8_t face, const Vec3& posOffset) = 0;
    // A new signal answered once with the image, asked for at the given size.
    virtual std::shared_ptr<TextureSignal> LoadTexture(const std::string& url, int32_t width, int32_t height) = 0;
    virtual std::shared_ptr<TextureSignal> LoadTextureCrop(const std::string& url, int32_t width, int32_t height) = 0;
    // The elements and every element touching them, directly or through others (locked boards
    // are not searched from); without the given ones when `excludeInitial`.
    virtual Elements CollectCollisions(const Elements& elements, bool excludeInitial) = 0;
    // The same, the candidates those that may rotate.
    virtual Elements CollectCollisionsToRotate(const Elements& elements, bool excludeInitial) = 0;
    // Grows `list` by what rests on (`inBounds`) or touches the element, and what rests on or
    // touches those, among the candidates.
    virtual void CollectElementCollisions(SceneElement* element, Elements& list, const Elements& sceneElements,
                                          bool inBounds, bool getAll) = 0;
    // Writes the active elements' poses into the model and starts physics for them.
    virtual void DispatchCollisions(const Elements& elements) = 0;
    virtual Elements CollectAndDispatchCollisions(const Elements& elements, bool excludeInitial) = 0;
};

}  // namespace cv
