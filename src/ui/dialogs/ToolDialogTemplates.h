#pragma once
// The built-in templates of the bug-report panel (a bug button; a form with the message input,
// the screenshot check box, the send and close buttons; the note shown once a report has
// gone) and of the table-size dialog (two sliders with their labels, Apply and Cancel).
namespace cv {

class ResourceStorage;

class ToolDialogTemplates {
public:
    // Registers both with WindowTemplates; a second call changes nothing.
    static void Register();
    // Loads both into the store, persistent, when it lacks them.
    static void AddTo(ResourceStorage& storage);
};

}  // namespace cv
