/*
 * Lights enter the shared EnabledSet when enabled and leave it when disabled; AllEnabled returns
 * that set's list.
 */
#include "engine/render/Light.h"

#include "engine/render/EnabledSet.h"

namespace cv {

const std::vector<Light*>& Light::AllEnabled() { return EnabledSet<Light>::All(); }

void Light::OnEnable() { EnabledSet<Light>::Add(this); }

void Light::OnDisable() { EnabledSet<Light>::Remove(this); }

}  // namespace cv
