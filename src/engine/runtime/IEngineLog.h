#pragma once
// The engine's own log: where the client's logger finally writes its lines, apart from the
// on-screen console. The default writes to the platform console. Warning, Error and Exception
// lines may be reported off the device (usage analytics reports the errors); a line that must
// stay on the device goes to Log whatever its level.
#include <memory>
#include <string_view>

namespace cv {

class IEngineLog {
public:
    virtual ~IEngineLog() = default;
    virtual void Log(std::string_view text) = 0;
    virtual void Warning(std::string_view text) = 0;
    virtual void Error(std::string_view text) = 0;
    // An exception, as its full text (kind, message, inner exceptions).
    virtual void Exception(std::string_view fullText) = 0;

    // The platform console.
    static std::shared_ptr<IEngineLog> Default();
};

}  // namespace cv
