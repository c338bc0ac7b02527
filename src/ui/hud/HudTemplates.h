#pragma once
// The built-in templates of the table's HUD windows: the finish screen (its rows made from
// a sample row) and the chat panel (its lines and input).
namespace cv {

class ResourceStorage;

class HudTemplates {
public:
    // Registers both with WindowTemplates; a second call changes nothing.
    static void Register();
    // Loads both into the store, persistent, when it lacks them.
    static void AddTo(ResourceStorage& storage);
};

}  // namespace cv
