/*
 * Runs ENet's global initialisation under a once-flag; a failure throws and leaves the flag unset,
 * so a later call tries again.
 */
#include "platform/realtime/EnetLibrary.h"

#include <enet/enet.h>

#include <mutex>
#include <stdexcept>

namespace cv {

void EnetLibrary::EnsureInitialized() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (enet_initialize() != 0) throw std::runtime_error("ENet could not be initialised");
    });
}

}  // namespace cv
