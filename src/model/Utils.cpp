#include "model/Utils.h"

#include "model/Clock.h"

namespace cv {

int32_t Utils::CurrentMilliseconds() { return static_cast<int32_t>(Clock::Instance().TickCount() & 0x7FFFFFFFu); }

}  // namespace cv
