/*
 * Takes the game timer from the injector and keeps a shared reference to it.
 */
#include "app/events/AppEventProcessor.h"

#include "app/modes/IGameTimer.h"
#include "platform/compose/Injector.h"

namespace cv {

AppEventProcessor::AppEventProcessor(Injector& injector) : _gameTimer(injector.Get<IGameTimer>()) {}

}  // namespace cv
