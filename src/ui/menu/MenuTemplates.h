#pragma once
// The built-in templates of the in-game main menu and of the rule-book viewer.
namespace cv {

class ResourceStorage;

class MenuTemplates {
public:
    // The height of one menu item's row.
    static constexpr float ItemHeight = 56;
    // The gap between the rule pages.
    static constexpr float PagePadding = 8;

    // Registers both with WindowTemplates; a second call changes nothing.
    static void Register();
    // Loads both into the store, persistent, when it lacks them.
    static void AddTo(ResourceStorage& storage);
};

}  // namespace cv
