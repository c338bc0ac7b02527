#pragma once
// The start-up step that fills the resources manifest from the manifest bundle that ships
// with the application. A missing bundle, a missing or unreadable "metadata.json" leave the
// manifest empty (logged), and start-up goes on.
#include <memory>

#include "app/content/LoadCommandBase.h"

namespace cv {

class IConfig;
class Injector;
class ResourcesManifest;
class VersionProcessor;

namespace CDN {

class LoadManifestCommand : public LoadCommandBase {
public:
    explicit LoadManifestCommand(Injector& injector);
    void Execute();

protected:
    void OnComplete(const std::shared_ptr<ContentDownload>& download) override;
    std::string Name() const override { return "LoadManifestCommand"; }

private:
    std::shared_ptr<IConfig> _config;
    std::shared_ptr<VersionProcessor> _versions;
    std::shared_ptr<ResourcesManifest> _manifest;
};

}  // namespace CDN
}  // namespace cv
