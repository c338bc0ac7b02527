/*
 * Turns the collider text of a manifest into child objects that carry physics shapes and pass
 * input on. Each part goes from Base64 text to bytes, to a render mesh, to a collider shape, and
 * is finished before the next one is read. ShapeOf does the last conversion and can be used by
 * itself.
 */
#include "scene/elements/ColliderBuilder.h"

#include <cstdint>
#include <vector>

#include "base/Base64.h"
#include "base/Format.h"
#include "base/Log.h"
#include "engine/physics/ColliderMesh.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "scene/elements/InputProxy.h"
#include "scene/mesh/ColliderSkeleton.h"
#include "scene/mesh/ElementMeshFactory.h"
#include "scene/mesh/MeshSerializer.h"
#include "service/records/ManifestInfo.h"

namespace cv {

void ColliderBuilder::ReadCollider(const ManifestInfo& manifest, GameObject& colliderObject,
                                   const std::shared_ptr<InputReciever>& inputReciever) {
    Log::Debug("ColliderBuilder: ReadCollider Start");
    const auto skeleton = ColliderSkeleton::Parse(manifest.AdvancedCollider);
    // The limit is inclusive: 256 parts are built, 257 are refused.
    if (skeleton && skeleton->Colliders.size() > MaxParts) {
        Log::Error(Format("ColliderBuilder: the compound collider '{0}' of element {1} has {2} parts, more than {3}: refused",
                          skeleton->Name, manifest.ElementId, skeleton->Colliders.size(), MaxParts));
        return;
    }
    // Scaled as a template model is: an absent scale (0) would leave parts of no size.
    const float scale = ElementMeshFactory::ModelScale(manifest);
    if (skeleton)
        for (const auto& bone : skeleton->Colliders) {
            // Decoding and reading come before the object is created, so a part whose data raises
            // an error leaves no empty object behind.
            const std::vector<uint8_t> bytes = Base64::Decode(bone.Bytes);
            const auto mesh = MeshSerializer::ReadMesh(bytes);
            auto part = GameObject::Create(bone.Name, &colliderObject);
            part->SetLayer(Layers::Scene);
            // No offset and no rotation: the part's vertices are taken as already placed in the
            // collider object's space, and only the scale is applied.
            part->GetTransform().SetLocalPose(Vec3(0), Quat(1, 0, 0, 0), Vec3(scale));
            auto collider = part->AddComponent<MeshCollider>();
            collider->SetConvex(true);
            collider->SetSharedMesh(ShapeOf(*mesh));
            part->AddComponent<InputProxy>()->SetInputReciever(inputReciever);
        }
    Log::Debug("ColliderBuilder: ReadCollider is Done");
}

std::shared_ptr<const ColliderMesh> ColliderBuilder::ShapeOf(const Mesh& mesh) {
    // A part with no vertices still gets its object and collider, but with a null shape.
    if (mesh.VertexCount() == 0) return nullptr;
    const auto& triangles = mesh.Triangles();
    return ColliderMesh::Make(mesh.Vertices(), std::vector<uint32_t>(triangles.begin(), triangles.end()));
}

}  // namespace cv
