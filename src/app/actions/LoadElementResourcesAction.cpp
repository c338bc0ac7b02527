/*
 * Walks the elements' manifests, turns the resources they name into URLs, merges those that share
 * a URL and queues one preload task per merged file. CollectResources does the pure part and
 * starts nothing; for each resource ExtendUrl runs before PatchUrl, so a subclass's patch has the
 * last word on the URL that serves as merge key. Execute fills the queue, ties its completion to
 * the action's signal and then starts it. Listeners belong on the signal before Execute, because
 * an empty list fires and clears it inside the call.
 */
#include "app/actions/LoadElementResourcesAction.h"

#include <algorithm>
#include <set>

#include "app/content/PreloadResourceTask.h"
#include "base/CaseFolding.h"
#include "base/Format.h"
#include "base/Log.h"
#include "core/resources/TaskQueue.h"
#include "model/elements/Element.h"
#include "service/records/ManifestInfo.h"

namespace cv {

LoadElementResourcesAction::LoadElementResourcesAction(std::shared_ptr<IResourceManager> resourceManager,
                                                       std::vector<std::shared_ptr<Element>> elements,
                                                       std::shared_ptr<TaskQueue> queue)
    : _resourceManager(std::move(resourceManager)), _elements(std::move(elements)), _queue(std::move(queue)) {}

std::vector<LoadElementResourcesAction::Entry> LoadElementResourcesAction::ResourceList() const {
    std::vector<Entry> list;
    std::set<int64_t> seen;
    for (const auto& element : _elements) {
        if (!element || !element->Manifest()) continue;
        const auto& manifest = *element->Manifest();
        // Insert reports false for an id already seen, so with ids 5, 5, 7 the second element adds
        // nothing, even if its manifest names other resources.
        if (!seen.insert(manifest.ElementId).second) continue;
        for (const auto& atlas : manifest.AtlasList())
            if (atlas.Resource) list.push_back({atlas.Resource, atlas.Width, atlas.Height, true});
        // Sounds and the prefab leave the atlas fields at their defaults, size 0 and FromAtlas
        // false, which lets overrides tell them from atlas pictures.
        if (manifest.Sounds)
            for (const auto& sound : *manifest.Sounds)
                if (sound.Resource) list.push_back({sound.Resource});
        if (manifest.Prefab) list.push_back({manifest.Prefab});
    }
    return list;
}

std::vector<LocalResourceInfo> LoadElementResourcesAction::CollectResources() const {
    std::vector<LocalResourceInfo> infos;
    for (const auto& entry : ResourceList()) {
        const auto& resource = *entry.Resource;
        std::string url = resource.Uri;
        if (resource.Content == ContentType::Audio) {
            // The suffix is tested on the whole URL with case folded: "a.MP3" passes, while
            // "a.mp3?v=1" is skipped. Sounds of other resource types are not tested.
            if (resource.Type == ResourceType::Separated && !ToLowerAscii(url).ends_with(AudioSuffix)) continue;
        } else if ((resource.Content == ContentType::Texture || resource.Content == ContentType::Image) &&
                   resource.Type != ResourceType::Bundled) {
            url = ExtendUrl(url, entry);
        }
        url = PatchUrl(entry, url);
        // A linear search keeps the files in first-met order. The first resource of a URL fixes
        // the entry's type; later ones only add their item to it.
        auto found = std::find_if(infos.begin(), infos.end(), [&](const auto& info) { return info.Uri() == url; });
        if (found == infos.end()) found = infos.insert(infos.end(), LocalResourceInfo(url, resource.Type));
        found->AddItem(std::make_shared<ResourceItem>(ResourceItem{resource.Id, resource.Name, resource.Content}));
    }
    return infos;
}

std::string LoadElementResourcesAction::ExtendUrl(const std::string& url, const Entry&) const {
    std::string extended = url + (url.find('?') != std::string::npos ? "&" : "?");
    // A plain text search: a URL that already names a size keeps it and gets no cap. Otherwise
    // "a.png" becomes "a.png?width=4096&height=4096&auto_optimize=low", and "a.png?v=2" is
    // continued with "&".
    for (const char* key : {"maxwidth", "maxheight", "width", "height"})
        if (extended.find(key) != std::string::npos) return extended;
    return Format("{0}width={1}&height={2}&auto_optimize=low", extended, MaxWidth, MaxHeight);
}

std::string LoadElementResourcesAction::PatchUrl(const Entry&, const std::string& url) const { return url; }

std::shared_ptr<TaskQueue> LoadElementResourcesAction::Execute() {
    auto infos = CollectResources();
    auto queue = _queue;
    if (infos.empty()) {
        // The local copy keeps the signal alive should a listener drop the action during the
        // dispatch.
        if (auto done = _onComplete) {
            done->Dispatch();
            done->RemoveAllListeners();
        }
        return queue;
    }
    for (auto& info : infos) {
        Log::Debug("Create task for resource with Uri '{0}'", info.Uri());
        // The info is moved into its task, so it must not be read after this line; the log call
        // above has to stay first.
        if (queue) queue->Add(std::make_shared<PreloadResourceTask>(_resourceManager, std::move(info)), 1);
    }
    if (!queue) return queue;
    // The listener holds the signal, not the action, so an action dropped early is no
    // dangling listener.
    auto done = _onComplete;
    // The listener's id is known only once Add has returned, so a shared box carries it into the
    // lambda. The queue is held weakly there, as a strong pointer would make the queue own itself
    // through its own listener.
    auto handle = std::make_shared<int>(0);
    std::weak_ptr<TaskQueue> weakQueue = queue;
    *handle = queue->OnComplete().Add([done, handle, weakQueue] {
        // Removing the listener first keeps a later run of the same queue from dispatching this
        // signal again.
        if (auto held = weakQueue.lock()) held->OnComplete().Remove(*handle);
        done->Dispatch();
        done->RemoveAllListeners();
    });
    // The action lets go of the queue here, so a second Execute with resources finds none and
    // returns null. Start comes after the listener is added, so a completion raised during Start
    // is not missed.
    _queue.reset();
    queue->Start();
    return queue;
}

// Detaches the listeners without stopping the queue: tasks already started go on, and the later
// dispatch reaches nobody.
void LoadElementResourcesAction::Dispose() {
    if (_onComplete) _onComplete->RemoveAllListeners();
}

}  // namespace cv
