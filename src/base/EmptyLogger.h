#pragma once
#include <memory>

#include "base/ILogger.h"

namespace cv {

// The logger that writes nothing; what `Config::Log` yields while none is installed.
class EmptyLogger final : public ILogger {
public:
    static const std::shared_ptr<EmptyLogger>& Instance();
    void Write(LogLevel, std::string_view, const std::exception*) override {}
    bool IsEnabled(LogLevel) const override { return false; }

private:
    EmptyLogger() = default;
};

}  // namespace cv
