/*
 * Snaps a dropped element to the closest suitable neighbour that its collision detector gathered
 * during the drag. StartCollecting has to run first, as Align reads the detector's list and then
 * switches it off. Align works in the neighbour's own frame on absolute distances, adjusts x and z
 * independently, then puts the signs back and converts to world space. The result moves the
 * element together with what lies on it.
 */
#include "scene/elements/NeighbourAlignment.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/scene/Transform.h"
#include "model/Model.h"
#include "scene/IGameScene.h"
#include "scene/elements/CollisionDetectorScript.h"
#include "scene/elements/ElementView.h"
#include "scene/elements/SceneElement.h"
#include "service/records/BehaviourInfo.h"

namespace cv {
namespace {

// The sound alias that tells every player a piece snapped beside another.
constexpr const char* AlignedSound = "TileAllignedHelperEvent";

// Zero counts as positive, so an element exactly on the neighbour's axis still gets a side to go
// to.
float SignOf(float value) { return value < 0 ? -1.0f : 1.0f; }

// The nearest neighbour of the kind by local position; the first of equally near ones.
SceneElement* Nearest(const SceneElement& element, const std::vector<std::shared_ptr<SceneElement>>& found,
                      GameElementType kind) {
    const Vec3 here = element.CachedTransform().LocalPosition();
    SceneElement* nearest = nullptr;
    float best = 0;
    for (const auto& other : found) {
        // A neighbour that is being dropped itself is no anchor.
        if (!other || other->Id() == element.Id() || other->PlaySoundOnDrop() ||
            Element::GetElementType(other->DomainElement()) != kind || !other->View())
            continue;
        // The comparison is strict, so a later neighbour at the same distance does not replace the
        // first.
        const float distance = glm::length(other->CachedTransform().LocalPosition() - here);
        if (!nearest || distance < best) {
            nearest = other.get();
            best = distance;
        }
    }
    return nearest;
}

}  // namespace

void NeighbourAlignment::StartCollecting(SceneElement& element) {
    auto* view = element.View();
    if (auto* detector = view ? view->CollisionDetector() : nullptr) detector->Enable();
}

bool NeighbourAlignment::Align(SceneElement& element, GameElementType kind, bool edgeSnap) {
    const auto domain = element.DomainElement();
    Model* model = domain ? domain->Model() : nullptr;
    auto* view = element.View();
    CollisionDetectorScript* detector = view ? view->CollisionDetector() : nullptr;
    if (!model || !model->Setup() || !domain->ConstBehaviour().AllowMagnetism || !detector) return false;
    const auto found = detector->GetElementsInBounds();
    detector->Disable();
    SceneElement* neighbour = Nearest(element, found, kind);
    if (!neighbour) return false;

    Transform& transform = element.CachedTransform();
    const Transform& anchor = neighbour->CachedTransform();
    const Vec3 anchorBounds = neighbour->View()->Bounds();
    const Vec3 bounds = view->Bounds();
    const float anchorYaw = anchor.EulerAngles().y;
    // Yaws read back from a rotation carry rounding noise (45 reads 45.000004); at the model's
    // precision of three decimals a half quarter turn is a tie, and ties go to the even turn.
    const float relative = std::round((transform.EulerAngles().y - anchorYaw) * 1000) / 1000;
    // With the default rounding mode a relative yaw of 60 becomes 90, 45 becomes 0 and 135 becomes
    // 180.
    const float turn = 90 * std::nearbyint(relative / 90);

    const Vec3 local = anchor.InverseTransformPoint(transform.Position());
    const float sx = SignOf(local.x), sz = SignOf(local.z);
    float x = std::fabs(local.x), z = std::fabs(local.z);
    // The element's extents along the neighbour's x and z.
    const bool parallel = Approximately(std::fmod(turn, 180.0f), 0);
    // After an odd quarter turn the element's depth lies along the neighbour's x, so its two
    // extents trade places.
    const float w = parallel ? bounds.x : bounds.z;
    const float v = parallel ? bounds.z : bounds.x;
    const float nx = anchorBounds.x, nz = anchorBounds.z;

    const float ox = (nx + w) / 2, oz = (nz + v) / 2;
    // With both widths 1, ox is 1 and the limit 0.65: a drop at 0.7 moves out to 1, one at 0.6
    // counts as overlapping on this axis.
    const bool alignedX = x >= ox - OUTER_ALLIGN_FACTOR * w;
    const bool alignedZ = z >= oz - OUTER_ALLIGN_FACTOR * v;
    if (alignedX) x = ox;
    if (alignedZ) z = oz;
    // An overlap on both axes still returns true, which keeps the caller from snapping to a grid.
    if (!alignedX && !alignedZ) return true;
    if (edgeSnap) {
        // For widths 2 and 1 the flush offset is 0.5, taken from 0.3 to 0.7. When the neighbour is
        // the narrower one ex is negative, and kx flips the comparison so that x stays positive.
        const float ex = (nx - w) / 2, kx = nx < w ? -1.0f : 1.0f;
        if (kx * x >= ex - SIDE_ALLIGN_FACTOR * w && kx * x <= ex + SIDE_ALLIGN_FACTOR * w) x = kx * ex;
        const float ez = (nz - v) / 2, kz = nz < v ? -1.0f : 1.0f;
        if (kz * z >= ez - SIDE_ALLIGN_FACTOR * v && kz * z <= ez + SIDE_ALLIGN_FACTOR * v) z = kz * ez;
    }
    // Centring comes last and wins over a small flush offset: with widths 1.2 and 1, x = 0.25
    // first becomes 0.1 and then 0.
    if (x >= -CENTER_ALLIGN_FACTOR * w && x <= CENTER_ALLIGN_FACTOR * w) x = 0;
    if (z >= -CENTER_ALLIGN_FACTOR * v && z <= CENTER_ALLIGN_FACTOR * v) z = 0;

    IGameScene* scene = element.GameScene();
    // Collected before the move, while the things lying on the element are still above it.
    const auto carried = scene ? scene->CollectLayingOn(element, false) : std::vector<SceneElement*>{};
    element.CarryAlong(carried, [&] {
        element.SyncRotation(turn + anchorYaw);
        // Only x and z come from the neighbour; the element keeps its own world height.
        const Vec3 p = anchor.TransformPoint(Vec3(sx * x, local.y, sz * z));
        transform.SetPosition(Vec3(p.x, transform.Position().y, p.z));
    });
    element.SetPlaySoundWasAlligned(true);
    model->PlayNetworkSounds(AlignedSound, {domain});
    return true;
}

}  // namespace cv
