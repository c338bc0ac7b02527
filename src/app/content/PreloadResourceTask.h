#pragma once
// Downloads one file of the table's content into the resource store, as game-scoped assets.
// A bundle completes when the resource manager answers with its assets; a plain file
// requests each picture, texture or sound item and completes at the first answer (the
// other requests still finish and store their assets). The resource manager answers every
// request, failed downloads included, so a started task always completes. A record with no
// URI, with nothing it can request, or of an unknown type completes at once with a warning,
// so the preload queue never stalls behind it. Main thread only.
#include <memory>

#include "app/content/LocalResourceInfo.h"
#include "core/resources/BaseTask.h"

namespace cv {

class IResourceManager;

class PreloadResourceTask final : public BaseTask {
public:
    PreloadResourceTask(std::shared_ptr<IResourceManager> resources, LocalResourceInfo resource);

    const LocalResourceInfo& Resource() const { return _resource; }

    void Start() override;
    // Fails with ApplicationException("Cancel load exception.").
    void Cancel() override;
    void Dispose() override;

private:
    void StartSeparated();
    void CompleteOnce();

    std::shared_ptr<IResourceManager> _resources;
    LocalResourceInfo _resource;
    bool _completed = false;
};

}  // namespace cv
