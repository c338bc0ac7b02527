/*
 * Writes the requested function name to the debug log and returns.
 */
#include "app/host/LoggedHostApplication.h"

#include "base/Log.h"

namespace cv {

void LoggedHostApplication::Call(const std::string& function) {
    Log::Debug("Trying to call JS function '{0}'.", function);
}

}  // namespace cv
