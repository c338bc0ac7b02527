#pragma once
// Turns the resources named in a set of elements' descriptions (atlas pictures, sounds,
// object templates) into one preload task per distinct URL and runs them on the caller's
// queue. Only the first description of each element id is read. Separate pictures are
// fetched at the size cap (the query the image service reads); a separate sound is fetched
// only in the one audio format the client plays. `OnComplete` fires once, when the queue has
// run dry or at once when there is nothing to load (the queue is then never started), and
// is disposed after. An action serves one load. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/content/LocalResourceInfo.h"
#include "platform/compose/Signal.h"
#include "service/records/ResourceInfo.h"

namespace cv {

class Element;
class IResourceManager;
class TaskQueue;

class LoadElementResourcesAction {
public:
    static constexpr int32_t MaxWidth = 4096;
    static constexpr int32_t MaxHeight = 4096;
    static constexpr const char* AudioSuffix = ".mp3";

    LoadElementResourcesAction(std::shared_ptr<IResourceManager> resourceManager,
                               std::vector<std::shared_ptr<Element>> elements, std::shared_ptr<TaskQueue> queue);
    virtual ~LoadElementResourcesAction() = default;
    LoadElementResourcesAction(const LoadElementResourcesAction&) = delete;
    LoadElementResourcesAction& operator=(const LoadElementResourcesAction&) = delete;

    const std::shared_ptr<Signal<>>& OnComplete() const { return _onComplete; }

    std::shared_ptr<TaskQueue> Execute();
    void Dispose();

    // The files to fetch, one per URL in the order first met (what Execute queues).
    std::vector<LocalResourceInfo> CollectResources() const;

protected:
    // A resource of the list, with the atlas size recorded for it (0 when none).
    struct Entry {
        std::shared_ptr<ResourceInfo> Resource;
        int32_t AtlasWidth = 0;
        int32_t AtlasHeight = 0;
        bool FromAtlas = false;
    };

    virtual std::string ExtendUrl(const std::string& url, const Entry& entry) const;
    // The URL a resource is fetched through; the bundled action sends bundled ones to the bundle.
    virtual std::string PatchUrl(const Entry& entry, const std::string& url) const;

private:
    std::vector<Entry> ResourceList() const;

    std::shared_ptr<IResourceManager> _resourceManager;
    std::vector<std::shared_ptr<Element>> _elements;
    std::shared_ptr<TaskQueue> _queue;
    std::shared_ptr<Signal<>> _onComplete = std::make_shared<Signal<>>();
};

}  // namespace cv
