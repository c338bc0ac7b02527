/*
 * Puts the pictures of the model's skybox on the walls of the room around the table. Execute has
 * CreateSkyboxMaterial collect them into a material under the names of SpritesOrder, then reads
 * them back by name for the room's RoomScript. The material is just a carrier and is dropped when
 * Execute returns. All checks come before the room is switched on, so a run that stops early
 * leaves it as it was.
 */
#include "scene/build/UpdateSkyboxCommand.h"

#include "base/Format.h"
#include "base/Log.h"
#include "core/resources/IResourceManager.h"
#include "engine/content/Texture2D.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "model/Model.h"
#include "model/elements/GameSkybox.h"
#include "platform/compose/Injector.h"
#include "scene/view/RoomScript.h"
#include "service/records/ManifestInfo.h"

namespace cv {

UpdateSkyboxCommand::UpdateSkyboxCommand(Injector& injector)
    : _model(injector.Get<Model>().get()), _resources(injector.Get<IResourceManager>()) {}

std::shared_ptr<Material> UpdateSkyboxCommand::CreateSkyboxMaterial() const {
    const auto& manifest = _model->GameSkybox()->Manifest();
    if (!manifest || !manifest->Atlases || manifest->Atlases->size() < SpritesOrder.size()) {
        Log::Error("Skybox atlases info is null or has wrong size");
        return nullptr;
    }
    auto material = std::make_shared<Material>(SkyboxShader, "skybox");
    const auto& atlases = *manifest->Atlases;
    // The place in the atlas list decides the face: entry 2 becomes _RightTex, entry 5 _DownTex.
    // Entries after the sixth are ignored.
    for (size_t i = 0; i < SpritesOrder.size() && i < atlases.size(); ++i) {
        const auto& resource = atlases[i].Resource;
        if (!resource) {
            Log::Warn("Skybox atlas {0} is null. Silent skip.", static_cast<int32_t>(i));
            continue;
        }
        auto texture = _resources->Get<Texture2D>(resource->Id);
        if (!texture) {
            Log::Error(Format("Skybox resource {0} not found.  Silent skip.", resource->Id));
            continue;
        }
        // Clamping keeps filtering at a picture's border from blending in its opposite edge, which
        // would show as seams where two walls meet.
        texture->SetWrapMode(TextureWrapMode::Clamp);
        material->SetTexture(SpritesOrder[i], texture);
    }
    return material;
}

void UpdateSkyboxCommand::Execute() {
    if (!_model->GameSkybox()) return;
    auto material = CreateSkyboxMaterial();
    if (!material) return;
    auto room = Scene::Current().Find(RoomName);
    auto script = room ? room->GetComponent<RoomScript>() : nullptr;
    if (!script) return;
    room->SetActive(true);
    // Seen from inside the room, the skybox's right picture is on the left wall.
    script->SetTextures(material->GetTexture("_FrontTex"), material->GetTexture("_BackTex"),
                        material->GetTexture("_LeftTex"), material->GetTexture("_RightTex"),
                        material->GetTexture("_DownTex"));
}

}  // namespace cv
