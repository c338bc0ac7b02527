/*
 * Appends assets to one file's record; an item with a listed id but a different content still gets
 * its own entry.
 */
#include "app/content/LocalResourceInfo.h"

#include <algorithm>

namespace cv {

void LocalResourceInfo::AddItem(std::shared_ptr<ResourceItem> item) {
    if (!item) return;
    if (std::any_of(_items.begin(), _items.end(),
                    [&](const auto& listed) { return listed->Id == item->Id && listed->Content == item->Content; }))
        return;
    _items.push_back(std::move(item));
}

}  // namespace cv
