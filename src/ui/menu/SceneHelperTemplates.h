#pragma once
// The built-in templates of the help overlay (its English and German windows), under "GUI/"
// + the window id's name: the picture, its click catcher, the do-not-show-again box, the
// close and next buttons, and one entry for each kind of element help, each control topic and
// each tutorial window. The pictures themselves come with the content.
namespace cv {

class ResourceStorage;

class SceneHelperTemplates {
public:
    // Registers the templates with WindowTemplates; a second call changes nothing.
    static void Register();
    // Puts them into the store when it lacks them (no content bundle carries them).
    static void AddTo(ResourceStorage& storage);
};

}  // namespace cv
