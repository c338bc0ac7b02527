#pragma once
// The built-in templates of the mode screens (the game, preview and setup screens), the panels
// they carry and the bad-connection indicator.
//
// A screen carries its panels by name: each is the panel template "GUI/panels/" + name, made
// when the screen is made. A panel whose template is not registered (a panel not built yet)
// is left out, with a debug line, and the screen's member for it stays none; registering the
// panel's template later is all a screen needs to carry it. The panels, by screen:
//   GameScreen (pixel-perfect): MiscGamePanel
//   PreviewScreen (relative):   MiscGamePanel
//   SetupScreen (relative):     CatalogPanel (the element catalog), MiscGamePanel
#include <string>
#include <string_view>

namespace cv {

class ResourceStorage;

class ScreenTemplates {
public:
    static constexpr const char* PanelFolder = "GUI/panels/";
    static constexpr const char* MiscPanel = "MiscGamePanel";
    static constexpr const char* CatalogPanel = "CatalogPanel";

    static std::string PanelPath(std::string_view panel) { return PanelFolder + std::string(panel); }
    // Registers the templates with WindowTemplates; a second call changes nothing.
    static void Register();
    // Loads the window templates into the store, persistent, when it lacks them.
    static void AddTo(ResourceStorage& storage);
};

}  // namespace cv
