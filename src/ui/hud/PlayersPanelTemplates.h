#pragma once
// The built-in template of the players panel: a column of seat slots (each a name over a
// pressable area) and the status control.
namespace cv {

class ResourceStorage;

class PlayersPanelTemplates {
public:
    static constexpr float SlotWidth = 260, SlotHeight = 64;

    // Registers it with WindowTemplates; a second call changes nothing.
    static void Register();
    // Loads it into the store, persistent, when it lacks it.
    static void AddTo(ResourceStorage& storage);
};

}  // namespace cv
