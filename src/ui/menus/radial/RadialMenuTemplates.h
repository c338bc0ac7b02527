#pragma once
// The built-in template of the radial menu's window: the content area, the segment and
// outer-item samples, the selectors, the arrow, the hint and the icon tables (the interface
// art's pictures of the icon ids).
namespace cv {

class ResourceStorage;

class RadialMenuTemplates {
public:
    // The content area's width: the outer radius is half of it.
    static constexpr float ContentSize = 300;
    // Icon ids the builders use run below this.
    static constexpr int IconCount = 41;

    // Registers the window with WindowTemplates; a second call changes nothing.
    static void Register();
    // Loads it into the store, persistent, when it lacks it.
    static void AddTo(ResourceStorage& storage);
};

}  // namespace cv
