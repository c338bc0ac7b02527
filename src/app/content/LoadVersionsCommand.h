#pragma once
// The start-up steps that fill the versions table: from the delivery host, or from the
// built-in text resource. A versions text that is missing or does not parse leaves the table
// with what it read, logs an error naming the file, and start-up goes on.
#include <memory>
#include <string>

#include "app/content/LoadCommandBase.h"

namespace cv {

class BuiltInTexts;
class IConfig;
class Injector;
class VersionProcessor;

// The platform part of the versions file names.
inline constexpr const char* PlatformSuffix = "_ios";

class LoadVersionsCommand : public LoadCommandBase {
public:
    explicit LoadVersionsCommand(Injector& injector);
    void Execute();

    // Reads a versions text into the table; false (logged) when it cannot be read.
    static bool InitVersions(VersionProcessor& versions, const std::string& text, const std::string& base,
                             const std::string& item);

protected:
    void OnComplete(const std::shared_ptr<ContentDownload>& download) override;
    std::string Name() const override { return "LoadVersionsCommand"; }

private:
    std::shared_ptr<IConfig> _config;
    std::shared_ptr<VersionProcessor> _versions;
};

class LoadLocalVersionsCommand : public Command {
public:
    explicit LoadLocalVersionsCommand(Injector& injector);
    void Execute();

private:
    std::shared_ptr<IConfig> _config;
    std::shared_ptr<VersionProcessor> _versions;
    std::shared_ptr<BuiltInTexts> _resources;
};

}  // namespace cv
