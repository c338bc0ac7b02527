#pragma once
// One downloadable file of the table's content: its URL, whether it is a bundle of several
// assets or one plain file, and the assets fetched through it, in the order added. An item
// whose id and content both match a listed one is not listed again.
#include <memory>
#include <string>
#include <vector>

#include "core/resources/ResourceItem.h"

namespace cv {

class LocalResourceInfo {
public:
    LocalResourceInfo() = default;
    LocalResourceInfo(std::string uri, ResourceType resource) : _uri(std::move(uri)), _resource(resource) {}

    const std::string& Uri() const { return _uri; }
    ResourceType Resource() const { return _resource; }
    // A copy: the caller may keep it while items are added.
    std::vector<std::shared_ptr<ResourceItem>> Items() const { return _items; }

    // A null item is ignored.
    void AddItem(std::shared_ptr<ResourceItem> item);

private:
    std::string _uri;
    ResourceType _resource = ResourceType::Unknown;
    std::vector<std::shared_ptr<ResourceItem>> _items;
};

}  // namespace cv
