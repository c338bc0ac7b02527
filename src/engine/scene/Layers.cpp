#include "engine/scene/Layers.h"

#include <array>

namespace cv {
namespace {
std::array<std::string, Layers::Count> EngineNames() {
    return {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
}
std::array<std::string, Layers::Count>& Names() {
    static std::array<std::string, Layers::Count> names = EngineNames();
    return names;
}
}  // namespace

int32_t Layers::NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int32_t i = 0; i < Count; ++i)
        if (names[i] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int32_t layer) {
    if (layer < 0 || layer >= Count) return {};
    return Names()[layer];
}

bool Layers::Define(int32_t layer, std::string name) {
    if (layer < 0 || layer >= Count) return false;
    Names()[layer] = std::move(name);
    return true;
}

void Layers::ResetForTests() { Names() = EngineNames(); }

uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (auto name : names)
        if (int32_t layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
    return mask;
}

}  // namespace cv
