/*
 * Queues one task for each bundle the manifest lists for start, runs the queue and holds the
 * command sequence until the queue has completed and the progress signal has been dispatched. Each
 * task requests the first content entry of its bundle and completes whether or not the asset
 * arrives. The manifest has to be filled before Execute reads it, since the list is taken once.
 */
#include "app/content/LoadStartupBundlesCommand.h"

#include <stdexcept>

#include "app/AppElement.h"
#include "app/IConfig.h"
#include "app/LoadingDialogStartProgressSignal.h"
#include "base/Log.h"
#include "core/resources/IResourceManager.h"
#include "core/resources/ResourcesManifest.h"
#include "core/resources/TaskQueue.h"
#include "platform/compose/Injector.h"

namespace cv {

LoadStartupBundlesCommand::LoadStartupBundlesCommand(Injector& injector)
    : _config(injector.Get<IConfig>()),
      _resManager(injector.Get<IResourceManager>()),
      _initQueue(injector.Get<TaskQueue>(AppElement::APP_INIT_QUEUE)),
      _manifest(injector.Get<ResourcesManifest>()),
      _onStart(injector.Get<LoadingDialogStartProgressSignal>()) {}

// Release is called by whichever comes last, the queue's completion or the end of the dispatch. If
// the queue finishes inside Start, the handler sees dispatched still false and only sets finished,
// so the last line releases. If it finishes after Execute has returned, dispatched is already true
// and the handler releases.
void LoadStartupBundlesCommand::Execute() {
    Retain();
    for (const auto& bundle : _manifest->LoadOnStart())
        _initQueue->Add(std::make_shared<LoadBundleTask>(_resManager, bundle, _config), 1);
    auto self = std::static_pointer_cast<LoadStartupBundlesCommand>(shared_from_this());
    auto finished = std::make_shared<bool>(false);
    auto dispatched = std::make_shared<bool>(false);
    // The handler needs its own subscription number to remove itself, but Add returns that number
    // only once the handler exists, so both share this cell.
    auto handle = std::make_shared<int>(0);
    *handle = _initQueue->OnComplete().Add([self, finished, dispatched, handle] {
        self->_initQueue->OnComplete().Remove(*handle);
        *finished = true;
        // Bundles opened within Start finish before the dialog hears of the queue; the
        // sequence goes on only after it has.
        if (*dispatched) self->Release();
    });
    _initQueue->Start();
    _onStart->Dispatch(std::vector<std::shared_ptr<TaskQueue>>{_initQueue});
    *dispatched = true;
    if (*finished) Release();
}

LoadStartupBundlesCommand::LoadBundleTask::LoadBundleTask(std::shared_ptr<IResourceManager> resources,
                                                          std::shared_ptr<BundleManifest> bundle, std::shared_ptr<IConfig> config)
    : _bundle(std::move(bundle)), _resources(std::move(resources)), _config(std::move(config)) {}

void LoadStartupBundlesCommand::LoadBundleTask::Start() {
    if (!_bundle || _bundle->Content().empty()) {
        Log::Error("Start-up bundle \"{0}\" lists no content", _bundle ? _bundle->BundlePath() : std::string());
        Complete();
        return;
    }
    // The id is the first content entry with its extension cropped; front() relies on the check
    // above that the content is not empty.
    auto id = ResourcesManifest::CropExtansion(_bundle->Content().front());
    if (_config->AssetPolicy() == AssetPolicies::Local) {
        // The callback holds the task weakly, so a pending request does not keep a dropped task
        // alive. The id and path are copied, so a missing asset can be logged even when the task
        // is gone.
        std::weak_ptr<BaseTask> weak = weak_from_this();
        auto path = _bundle->BundlePath();
        _resources->GetAsync(id, AssetKind::Text, false, OnProgress(), false)->Add([weak, id, path](std::shared_ptr<Asset> asset) {
            if (!asset) Log::Error("Start-up bundle \"{0}\" brought no \"{1}\"", path, id);
            if (auto self = std::static_pointer_cast<LoadBundleTask>(weak.lock())) self->Complete();
        });
        return;
    }
    // Every policy other than Local comes here, where the result is tested at once and the task
    // completes inside Start.
    if (!_resources->GetAsyncFile(id)) Log::Error("Start-up bundle \"{0}\" holds no \"{1}\"", _bundle->BundlePath(), id);
    Complete();
}

void LoadStartupBundlesCommand::LoadBundleTask::Cancel() { throw std::runtime_error("Cancel load exception."); }

// Drops the listeners of both signals, so those registered so far hear nothing more from this
// task.
void LoadStartupBundlesCommand::LoadBundleTask::Dispose() {
    OnComplete()->Clear();
    OnCancel()->Clear();
}

}  // namespace cv
