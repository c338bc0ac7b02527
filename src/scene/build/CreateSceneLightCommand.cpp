/*
 * Writes the ambient light straight into the current render settings, then adds a directional lamp
 * on top of it. Running it again sets the same ambient values but makes another lamp.
 */
#include "scene/build/CreateSceneLightCommand.h"

#include "app/AppElement.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "platform/compose/Injector.h"
#include "scene/build/SceneTemplates.h"

namespace cv {
namespace {
constexpr float AmbientIntensity = 1.1f;
// Maps a 0 to 255 level to an opaque grey: 225 gives about 0.88 and 161 about 0.63 in each
// channel.
Vec4 Grey(int level) { return {level / 255.0f, level / 255.0f, level / 255.0f, 1}; }
}  // namespace

CreateSceneLightCommand::CreateSceneLightCommand(Injector& injector)
    : _injector(injector), _sceneRoot(injector.Get<GameObject>(AppElement::SCENE)) {}

void CreateSceneLightCommand::Execute() {
    auto& settings = RenderSettings::Current();
    settings.AmbientIntensity = AmbientIntensity;
    settings.AmbientMode = AmbientMode::Trilight;
    settings.AmbientGroundColor = {0, 0, 0, 1};
    settings.AmbientEquatorColor = Grey(225);
    settings.AmbientSkyColor = Grey(161);
    // A built-in template, always there.
    _injector.BindValue(Templates::Instantiate(SceneTemplates::LightPath, _sceneRoot.get()), AppElement::SCENE_LIGHT);
}

}  // namespace cv
