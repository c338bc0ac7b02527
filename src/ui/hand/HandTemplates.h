#pragma once
// The built-in templates of the hand: one picture of the row (its rectangle and button, the
// model's mesh holder and renderer on the "UI" layer, its drag and its keys), the counter's
// number widget ("elements/HandCounterWidget"), the hand panel on the desktop and the phone
// (the row, the drag followers' grid, the two drop areas, the highlight, and the drop area
// over the table where pictures are released) and the phone's hand button.
#include <memory>

namespace cv {

class ResourceStorage;
class WindowTemplate;

class HandTemplates {
public:
    // Registers them with WindowTemplates; a second call changes nothing.
    static void Register();
    // Loads the windows into the store, persistent, when it lacks them.
    static void AddTo(ResourceStorage& storage);
    // The template of one picture.
    static std::shared_ptr<WindowTemplate> ElementSample();
};

}  // namespace cv
