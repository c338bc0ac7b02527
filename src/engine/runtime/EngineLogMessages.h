#pragma once
// The engine's log messages as they are written, for whoever listens (usage analytics reports
// the error lines). The client's logger raises one message per line it writes; a line
// written for the local log only is never raised. Main thread only: the logger writes the
// lines of other threads at the end of a frame, on the main thread.
//
// A listener that logs again does not hear its own lines (a raise inside a raise is
// dropped); a listener removed while a message is raised does not hear it; a listener that
// throws misses nothing else.
#include <cstdint>
#include <functional>
#include <string>

#include "base/EnumNames.h"

namespace cv {

enum class LogType : int32_t { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

class EngineLogMessages {
public:
    using Listener = std::function<void(const std::string& text, const std::string& stackTrace, LogType type)>;

    // The id to remove the listener with.
    static int32_t Subscribe(Listener listener);
    static void Unsubscribe(int32_t id);
    static bool HasListeners();
    static void Raise(const std::string& text, const std::string& stackTrace, LogType type);
};

}  // namespace cv

CV_ENUM_NAMES(cv::LogType, Error, Assert, Warning, Log, Exception);
