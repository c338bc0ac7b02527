/*
 * Turns one file record into resource manager requests and reports completion to its listeners
 * once. A bundle is requested with all its items in one call, while a plain file gets a separate
 * request for each item of a supported kind. The answers lead to CompleteOnce, which lets only the
 * first through, and the paths that have nothing to wait for call it directly.
 */
#include "app/content/PreloadResourceTask.h"

#include "base/Errors.h"
#include "base/Log.h"
#include "core/resources/IResourceManager.h"

namespace cv {

PreloadResourceTask::PreloadResourceTask(std::shared_ptr<IResourceManager> resources, LocalResourceInfo resource)
    : _resources(std::move(resources)), _resource(std::move(resource)) {}

void PreloadResourceTask::Start() {
    if (_resource.Uri().empty()) {
        Log::Warn("PreloadResourceTask: a resource record without a URI; nothing to load.");
        CompleteOnce();
        return;
    }
    Log::Info("PreloadResourceTask " + _resource.Uri());
    if (!_resources) {
        Log::Error("PreloadResourceTask: no resource manager for " + _resource.Uri());
        CompleteOnce();
        return;
    }
    switch (_resource.Resource()) {
        case ResourceType::Bundled: {
            std::weak_ptr<BaseTask> weak = weak_from_this();
            auto answer = _resources->GetAsync(_resource.Uri(), _resource.Items(), true, OnProgress(), false);
            // The answer's map is not looked at: its arrival alone ends the task, even if assets
            // are missing from it.
            answer->Add([weak](const std::shared_ptr<AssetMap>&) {
                if (auto self = std::static_pointer_cast<PreloadResourceTask>(weak.lock())) self->CompleteOnce();
            });
            return;
        }
        case ResourceType::Separated: StartSeparated(); return;
        default:
            Log::Warn("Unsupported resource type. Type: '{0}'", _resource.Resource());
            CompleteOnce();
            return;
    }
}

// For example, an Image item, an Audio item and one of an unsupported kind give two requests, one
// as Texture and one as Sound. The first answer completes the task, and the second finds
// _completed already set.
void PreloadResourceTask::StartSeparated() {
    // Later answers can arrive when the task is gone, and the weak pointer then makes them do
    // nothing.
    std::weak_ptr<BaseTask> weak = weak_from_this();
    bool requested = false;
    for (const auto& item : _resource.Items()) {
        AssetKind kind;
        switch (item->Content) {
            case ContentType::Texture:
            case ContentType::Image: kind = AssetKind::Texture; break;
            case ContentType::Audio: kind = AssetKind::Sound; break;
            // This continue belongs to the loop, not the switch: the item is skipped, so kind is
            // set whenever the request below is made.
            default: continue;
        }
        requested = true;
        _resources->GetAsync(_resource.Uri(), item->Id, kind, true, false)->Add([weak](const std::shared_ptr<Asset>&) {
            if (auto self = std::static_pointer_cast<PreloadResourceTask>(weak.lock())) self->CompleteOnce();
        });
    }
    // With no items, or only unsupported ones, no answer will ever come, so the task has to
    // complete here.
    if (!requested) {
        Log::Warn("PreloadResourceTask: nothing to load from '{0}'.", _resource.Uri());
        CompleteOnce();
    }
}

void PreloadResourceTask::CompleteOnce() {
    if (_completed) return;
    // Set before Complete, so a listener that leads back here cannot complete the task a second
    // time.
    _completed = true;
    Complete();
}

void PreloadResourceTask::Cancel() { throw ApplicationException("Cancel load exception."); }

void PreloadResourceTask::Dispose() {
    if (auto s = OnComplete()) s->Clear();
    if (auto s = OnCancel()) s->Clear();
}

}  // namespace cv
