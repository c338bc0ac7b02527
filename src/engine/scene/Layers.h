#pragma once
// The 32 object layers by name. The table is fixed once, at start-up, before any object
// exists: the engine's own layers and the table scene's ("Scene" for elements at rest and
// falling, "NetworkCursors" for the other players' pointers), each with a constant that hot
// paths use instead of a look-up by name. Define names the free layers. Layers double as
// collision groups and camera masks. Main thread only.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace cv {

class Layers {
public:
    static constexpr int32_t Count = 32;
    static constexpr int32_t Default = 0;
    static constexpr int32_t UI = 5;
    static constexpr int32_t Scene = 8;
    static constexpr int32_t NetworkCursors = 9;

    // The mask bit of one layer; none for an index outside 0..31.
    static constexpr uint32_t MaskOf(int32_t layer) { return layer >= 0 && layer < Count ? 1u << layer : 0u; }

    // The layer of a name, or -1 for an unknown name.
    static int32_t NameToLayer(std::string_view name);
    // The name of a layer, or the empty text for an unnamed or invalid one.
    static std::string LayerToName(int32_t layer);
    // Names a free layer; false for an index outside 0..31 or a layer of the fixed table,
    // whose constants must keep their names.
    static bool Define(int32_t layer, std::string name);
    // The mask of the named layers; unknown names add nothing.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    // Tests that load twice in one process: only the engine's own names again.
    static void ResetForTests();
};

}  // namespace cv
