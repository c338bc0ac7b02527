#include "engine/render/Light.h"

#include <algorithm>

namespace cv {
namespace {
std::vector<Light*>& EnabledLights() {
    static std::vector<Light*> lights;
    return lights;
}
}  // namespace

const std::vector<Light*>& Light::AllEnabled() { return EnabledLights(); }

void Light::OnEnable() { EnabledLights().push_back(this); }

void Light::OnDisable() { std::erase(EnabledLights(), this); }

}  // namespace cv
