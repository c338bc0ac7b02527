#pragma once
// Every boundary of our own (a queued action, a callback, a handler list) runs foreign work
// through here, so what the work throws is logged and goes no further.
#include <exception>
#include <string_view>
#include <type_traits>
#include <utility>

#include "base/Log.h"

namespace cv {

// Runs work; when it throws, hands onFailure the std::exception it threw, or null for anything
// else. Returns whether the work finished.
template <class Work, class OnFailure>
    requires std::is_invocable_v<Work&&>
bool RunContained(Work&& work, OnFailure&& onFailure) {
    try {
        std::forward<Work>(work)();
        return true;
    } catch (const std::exception& error) {
        onFailure(&error);
    } catch (...) {
        onFailure(nullptr);
    }
    return false;
}

// Runs work; when it throws, logs the line at error level, with the error where it is a
// std::exception. Returns whether the work finished.
template <class Work>
    requires std::is_invocable_v<Work&&>
bool RunContained(std::string_view message, Work&& work) {
    return RunContained(std::forward<Work>(work),
                        [message](const std::exception* error) { Log::Write(LogLevel::Error, message, error); });
}

}  // namespace cv
