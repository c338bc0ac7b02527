#pragma once
// Dresses the room close around the table ("NearSkybox") in the pictures of the model's
// skybox element: six atlases, one per face of a "RenderFX/Skybox" material, in the order of
// SpritesOrder. Fewer than six atlases are logged and leave the room as it is; a missing
// atlas or picture is logged and leaves its wall bare. The room shows the front, back, both
// sides (left and right swapped, as the room sees them from inside) and the floor; the up
// picture is not used. Without a skybox element nothing changes.
#include <array>
#include <memory>
#include <string_view>

#include "platform/compose/Command.h"

namespace cv {

class IResourceManager;
class Injector;
class Material;
class Model;

class UpdateSkyboxCommand : public Command {
public:
    static constexpr std::array<std::string_view, 6> SpritesOrder = {"_FrontTex", "_BackTex", "_RightTex",
                                                                     "_LeftTex",  "_UpTex",   "_DownTex"};
    static constexpr const char* SkyboxShader = "RenderFX/Skybox";
    static constexpr const char* RoomName = "NearSkybox";

    explicit UpdateSkyboxCommand(Injector& injector);
    void Execute();

private:
    // The material of the skybox's pictures; none (logged) without six atlases.
    std::shared_ptr<Material> CreateSkyboxMaterial() const;

    Model* _model;
    std::shared_ptr<IResourceManager> _resources;
};

}  // namespace cv
