#pragma once
// The built-in window templates of the session's dialogs: the log-in dialog and the demo
// game's retry dialog, under "GUI/" + the window id's name.
namespace cv {

class ResourceStorage;

class SessionDialogTemplates {
public:
    // Registers both templates with WindowTemplates; a second call changes nothing.
    static void Register();
    // Puts both into the store when it lacks them (no content bundle carries them).
    static void AddTo(ResourceStorage& storage);
};

}  // namespace cv
