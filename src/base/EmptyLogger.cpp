/*
 * Hands out one shared silent logger, built on the first call.
 */
#include "base/EmptyLogger.h"

namespace cv {

const std::shared_ptr<EmptyLogger>& EmptyLogger::Instance() {
    static const std::shared_ptr<EmptyLogger> instance(new EmptyLogger());
    return instance;
}

}  // namespace cv
