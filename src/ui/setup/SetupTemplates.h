#pragma once
// The built-in templates of the setup editor: the element catalog's panel (carried by the setup
// screen as "GUI/panels/CatalogPanel"), its entry, the catalog's detail popup and the settings
// dialog (quality toggles for the engine's quality levels, the deck and hand toggles, OK and
// close).
#include <memory>

namespace cv {

class GameObject;
class ResourceStorage;

class SetupTemplates {
public:
    // The width of one catalog entry; the panel's row holds as many as fit, 1.1 entries apart.
    static constexpr float EntryWidth = 120;
    static constexpr float EntryHeight = 150;
    // The width of the catalog's row of entries.
    static constexpr float RowWidth = 1000;

    // Registers the templates with WindowTemplates; a second call changes nothing.
    static void Register();
    // Loads the window templates into the store, persistent, when it lacks them.
    static void AddTo(ResourceStorage& storage);
    // One catalog entry under the parent, inactive.
    static std::shared_ptr<GameObject> CatalogEntry(GameObject* parent);
};

}  // namespace cv
