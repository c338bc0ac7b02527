#pragma once
// Steps of the application's sequences that a layer above supplies by name: the start-up
// chain ends with the client-mode configuration of the game layer, and the client modes'
// scene sequences show the screens of the interface layer. The lower layer asks for the
// step by name and never names its class. Supplied before a context starts (by the layers'
// Provide); supplying a name again replaces its step. Main thread only.
#include <optional>
#include <string>

#include "platform/compose/CommandBinder.h"

namespace cv {

class ProvidedSteps {
public:
    static constexpr const char* ConfigureClientMode = "ConfigureClientModeCommand";
    static constexpr const char* ShowGameScreen = "ShowGameScreenCommand";
    static constexpr const char* ShowSetupScreen = "ShowSetupScreenCommand";
    static constexpr const char* ShowPreviewScreen = "ShowPreviewScreenCommand";

    static void Provide(const std::string& name, CommandBinder::Step step);
    // None while no layer has supplied the name.
    static std::optional<CommandBinder::Step> Find(const std::string& name);
    // The supplied step, or a stand-in that only logs that the step has nothing to run here
    // (a context without the layer that supplies it).
    static CommandBinder::Step FindOrLog(const std::string& name);
};

}  // namespace cv
