#pragma once
// The built-in templates of the toasts (the plain toast, the player toast and its phone
// form, under "GUI/" + the window id's name) and the stack's own object, tagged
// "NotificationsParent": a one-column grid whose first child carries the resolution adapter
// the column's spacing follows.
#include <memory>

namespace cv {

class GameObject;
class ResourceStorage;

class NotificationTemplates {
public:
    static constexpr const char* StackTag = "NotificationsParent";

    // Registers the toast templates with WindowTemplates; a second call changes nothing.
    static void Register();
    // Puts them into the store when it lacks them (no content bundle carries them).
    static void AddTo(ResourceStorage& storage);
    // The stack's object under `parent`, without its view (the stack's set-up adds it).
    static std::shared_ptr<GameObject> BuildStack(GameObject& parent);
};

}  // namespace cv
