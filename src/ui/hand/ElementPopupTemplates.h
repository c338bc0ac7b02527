#pragma once
// The built-in templates of the element popups: the detailed view and the counter editors
// (the counter's and the picture counter's, each with its phone form), under "GUI/" + the
// window id's name.
namespace cv {

class ResourceStorage;

class ElementPopupTemplates {
public:
    // Registers the templates with WindowTemplates; a second call changes nothing.
    static void Register();
    // Puts them into the store when it lacks them (no content bundle carries them).
    static void AddTo(ResourceStorage& storage);
};

}  // namespace cv
