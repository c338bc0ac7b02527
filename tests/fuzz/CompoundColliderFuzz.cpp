// Fuzz target of the compound-collider record of element descriptions: the input is the
// record's JSON text, its parts Base64 text of binary meshes. Whatever it holds, building it
// under an element's collider object makes only whole convex parts (each index naming a vertex
// of its shape, each part with its input proxy) and fails only with the documented errors:
// the record's JsonParseError, the Base64 and mesh readers' ArgumentException. Its cost is
// bounded by its bytes: at most the bound of parts, and no more vertices and indices in them
// than the input has bytes (each takes two bytes of mesh, and more of Base64).
#include <memory>

#include "FuzzCheck.h"
#include "base/EmptyLogger.h"
#include "base/Log.h"
#include "core/input/InputReciever.h"
#include "engine/physics/ColliderMesh.h"
#include "engine/physics/MeshCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "model/Config.h"
#include "scene/elements/ColliderBuilder.h"
#include "scene/elements/InputProxy.h"
#include "service/json/JsonConverterService.h"
#include "service/records/ManifestInfo.h"

using namespace cv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        Log::Install(EmptyLogger::Instance());
        Config::Instance().SetJsonConverter(std::make_shared<JsonConverterService>());
        return true;
    }();
    (void)ready;
    ManifestInfo manifest;
    manifest.AdvancedCollider = fuzz::Text({data, size});
    manifest.Scale = 2;
    auto collider = GameObject::Create("collider");
    auto receiver = collider->AddComponent<InputReciever>();
    try {
        ColliderBuilder::ReadCollider(manifest, *collider, receiver);
    } catch (const JsonParseError&) {
    } catch (const ArgumentException&) {
    }
    CV_FUZZ_CHECK(collider->ChildCount() <= ColliderBuilder::MaxParts, "no more parts are built than the bound");
    size_t decoded = 0;
    for (const auto& part : collider->Children()) {
        auto shape = part->GetComponent<MeshCollider>();
        CV_FUZZ_CHECK(shape && shape->Convex(), "every part is a convex mesh collider");
        if (const auto& mesh = shape->SharedMesh()) {
            decoded += mesh->Vertices().size() + mesh->Indices().size();
            for (uint32_t index : mesh->Indices())
                CV_FUZZ_CHECK(index < mesh->Vertices().size(), "every index of a part names one of its vertices");
        }
        auto proxy = part->GetComponent<InputProxy>();
        CV_FUZZ_CHECK(proxy && proxy->Reciever() == receiver.get(), "every part passes input to the element");
    }
    CV_FUZZ_CHECK(decoded <= size, "the parts hold no more vertices and indices than the input has bytes");
    Scene::Current().DestroyImmediate(collider.get());
    CV_FUZZ_CHECK(Scene::Current().Roots().empty(), "a build leaves no object behind");
    return 0;
}
