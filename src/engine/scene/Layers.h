#pragma once
// The 32 object layers by name. The first ones are the engine's own; the client names the
// others once at start-up. Layers double as collision groups and camera masks.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace cv {

class Layers {
public:
    static constexpr int32_t Count = 32;
    // The layer of a name, or -1 for an unknown name.
    static int32_t NameToLayer(std::string_view name);
    // The name of a layer, or the empty text for an unnamed or invalid one.
    static std::string LayerToName(int32_t layer);
    // Names a layer; false for an index outside 0..31.
    static bool Define(int32_t layer, std::string name);
    // The mask of the named layers; unknown names add nothing.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    // Tests that load twice in one process: only the engine's own names again.
    static void ResetForTests();
};

}  // namespace cv
