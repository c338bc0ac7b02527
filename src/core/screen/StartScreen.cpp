/*
 * Its whole work is one scene load, requested from Awake.
 */
#include "core/screen/StartScreen.h"

#include "engine/scene/Scene.h"

namespace cv {

void StartScreen::Awake() { Scene::Current().Load("Main"); }

}  // namespace cv
