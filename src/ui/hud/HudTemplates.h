#pragma once
// The built-in templates of the table's HUD windows: the finish screen (its rows made from
// a sample row), the chat panel (its lines and input) and the phone's game screen with its
// action panel.
namespace cv {

class ResourceStorage;

class HudTemplates {
public:
    // Registers them with WindowTemplates; a second call changes nothing.
    static void Register();
    // Loads them into the store, persistent, when it lacks them.
    static void AddTo(ResourceStorage& storage);
};

}  // namespace cv
