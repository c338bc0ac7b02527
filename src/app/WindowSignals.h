#pragma once
// The application signals that open, close and follow the overlay's windows, one line each.
#include <memory>
#include <string>

#include "app/HelpMode.h"
#include "app/HelpRequests.h"
#include "app/TutorialType.h"
#include "platform/compose/Signal.h"

namespace cv {

class GameObject;

// Close that window (the window manager drops its record and gives back its locks).
class GuiCloseSignal : public Signal<std::shared_ptr<GameObject>> {};
class CloseStartupBackgroundSignal : public Signal<> {};
class ShowLoadingDialogSignal : public Signal<> {};
class LoadingDialogCloseSignal : public Signal<> {};
class DialogLoadingSetTextSignal : public Signal<std::string> {};
// The loading dialog's overall progress, 0 to 1, for the shell's preloader (which keeps the
// largest value it was given).
class LoadingProgressSignal : public Signal<float> {};
// The back key.
class AbortSignal : public Signal<> {};
// An interface action that a tutorial step waits for.
class TutorialTriggerSignal : public Signal<TutorialType> {};
// Hide (false) or show again (true) the open tutorial window of that type.
class TutorialHideSignal : public Signal<TutorialType, bool> {};
// Open the help overlay for a request; close it; show the help of every panel's controls.
class ShowElementHelpSignal : public Signal<std::shared_ptr<HelpRequestBase>> {};
class CloseSceneHelpSignal : public Signal<> {};
class ShowElementsGlobalHelpSignal : public Signal<> {};
// Open the help window.
class ShowHelpDialogSignal : public Signal<HelpMode> {};

}  // namespace cv
