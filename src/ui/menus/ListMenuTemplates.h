#pragma once
// The built-in templates of the list popups: the list context menu, the text-status menu and
// the two steps menus, each a content area with an item template (a text button over its row
// and a separator; for the phone's steps an icon too). The end-turn menu has no window.
namespace cv {

class ResourceStorage;

class ListMenuTemplates {
public:
    // Row heights of the item templates, in pixels of the pixel-perfect root.
    static constexpr float ContextItemHeight = 48;
    static constexpr float StatusItemHeight = 63;
    static constexpr float StepsItemHeight = 115;

    // Registers them with WindowTemplates; a second call changes nothing.
    static void Register();
    // Loads them into the store, persistent, when it lacks them.
    static void AddTo(ResourceStorage& storage);
};

}  // namespace cv
