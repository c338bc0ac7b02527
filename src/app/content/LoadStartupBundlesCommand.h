#pragma once
// The start-up step that loads every bundle the manifest marks for loading at start, one task
// each on the application's start-up queue, while the loading dialog follows the queue. It
// holds the sequence until the queue has run dry.
#include <memory>

#include "core/resources/BaseTask.h"
#include "core/resources/BundleManifest.h"
#include "platform/compose/Command.h"

namespace cv {

class IConfig;
class IResourceManager;
class Injector;
class LoadingDialogStartProgressSignal;
class ResourcesManifest;
class TaskQueue;

class LoadStartupBundlesCommand : public Command {
public:
    explicit LoadStartupBundlesCommand(Injector& injector);
    void Execute();

    // Loads one start-up bundle through the resource manager: downloaded with the Local asset
    // policy, opened from the application's own files with any other. It always completes:
    // a bundle without content or without its first asset is logged and counts as done.
    class LoadBundleTask : public BaseTask {
    public:
        LoadBundleTask(std::shared_ptr<IResourceManager> resources, std::shared_ptr<BundleManifest> bundle,
                       std::shared_ptr<IConfig> config);
        void Start() override;
        // Not supported: throws "Cancel load exception.".
        void Cancel() override;
        void Dispose() override;

    private:
        std::shared_ptr<BundleManifest> _bundle;
        std::shared_ptr<IResourceManager> _resources;
        std::shared_ptr<IConfig> _config;
    };

private:
    std::shared_ptr<IConfig> _config;
    std::shared_ptr<IResourceManager> _resManager;
    std::shared_ptr<TaskQueue> _initQueue;
    std::shared_ptr<ResourcesManifest> _manifest;
    std::shared_ptr<LoadingDialogStartProgressSignal> _onStart;
};

}  // namespace cv
