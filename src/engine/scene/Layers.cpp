/*
 * Keeps one process-wide table that pairs each layer index with a name and a flag for names that
 * must not change. Lookups and changes all go through it, and an unknown name becomes -1, which
 * adds no bit to a mask.
 */
#include "engine/scene/Layers.h"

#include <array>

namespace cv {
namespace {
struct Table {
    std::array<std::string, Layers::Count> Names;
    std::array<bool, Layers::Count> Fixed{};

    Table() {
        auto fix = [this](int32_t layer, const char* name) {
            Names[layer] = name;
            Fixed[layer] = true;
        };
        fix(Layers::Default, "Default");
        fix(1, "TransparentFX");
        fix(2, "Ignore Raycast");
        fix(4, "Water");
        fix(Layers::UI, "UI");
        fix(Layers::Scene, "Scene");
        fix(Layers::NetworkCursors, "NetworkCursors");
    }
};

Table& Names() {
    static Table table;
    return table;
}
}  // namespace

int32_t Layers::NameToLayer(std::string_view name) {
    // Unnamed layers hold an empty text, so an empty name would otherwise match one of them, such
    // as 3 in a fresh table.
    if (name.empty()) return -1;
    const auto& names = Names().Names;
    for (int32_t i = 0; i < Count; ++i)
        if (names[i] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int32_t layer) {
    if (layer < 0 || layer >= Count) return {};
    return Names().Names[layer];
}

bool Layers::Define(int32_t layer, std::string name) {
    // The range test must come first, as the index then reads the array.
    if (layer < 0 || layer >= Count || Names().Fixed[layer]) return false;
    Names().Names[layer] = std::move(name);
    return true;
}

void Layers::ResetForTests() { Names() = Table(); }

uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    // "UI" and "Water" give 1 << 5 | 1 << 4 = 48.
    for (auto name : names) mask |= MaskOf(NameToLayer(name));
    return mask;
}

}  // namespace cv
