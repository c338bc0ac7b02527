#pragma once
// The built-in window templates of the session's dialogs (the log-in dialog, the demo game's
// retry dialog) and of the alert dialog, which the connection alerts use too; under "GUI/" +
// the window id's name.
namespace cv {

class ResourceStorage;

class SessionDialogTemplates {
public:
    // Registers the templates with WindowTemplates; a second call changes nothing.
    static void Register();
    // Puts them into the store when it lacks them (no content bundle carries them).
    static void AddTo(ResourceStorage& storage);
};

}  // namespace cv
