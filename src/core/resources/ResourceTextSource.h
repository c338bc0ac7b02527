#pragma once
// Text resources (the locale texts, the locale map) out of the resource manager's store:
// whatever the start-up content put there under the resource's name.
#include <memory>

#include "core/resources/ITextSource.h"

namespace cv {

class IResourceManager;

class ResourceTextSource final : public ITextSource {
public:
    explicit ResourceTextSource(std::shared_ptr<IResourceManager> resources) : _resources(std::move(resources)) {}
    // None for a name that is not stored, is no text or was destroyed.
    std::optional<std::string> FindText(const std::string& name) const override;

private:
    std::shared_ptr<IResourceManager> _resources;
};

}  // namespace cv
