#pragma once
// The built-in templates of the two pick-one dialogs: the number pad (ten number buttons,
// 1 to 9 then 0, three to a row) and the colour selector (colour buttons three to a row,
// made from its sample item).
namespace cv {

class ResourceStorage;

class PickDialogTemplates {
public:
    // Registers both with WindowTemplates; a second call changes nothing.
    static void Register();
    // Loads both into the store, persistent, when it lacks them.
    static void AddTo(ResourceStorage& storage);
};

}  // namespace cv
