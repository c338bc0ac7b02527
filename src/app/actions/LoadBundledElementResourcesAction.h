#pragma once
// The table-wide form of LoadElementResourcesAction: resources packed in the setup's bundle
// are all fetched through the one bundle URL (one download), and a separate atlas picture is
// fetched stretched to the power of two nearest its atlas size.
#include "app/actions/LoadElementResourcesAction.h"

namespace cv {

class LoadBundledElementResourcesAction final : public LoadElementResourcesAction {
public:
    LoadBundledElementResourcesAction(std::shared_ptr<IResourceManager> resourceManager, std::string bundleUrl,
                                      std::vector<std::shared_ptr<Element>> elements, std::shared_ptr<TaskQueue> queue);

    // The power of two nearest `size` on a logarithmic scale (halves to even); 0 below 1,
    // and at most 2^30 so the result fits.
    static int32_t GetPowerOfTwo(float size);

protected:
    std::string ExtendUrl(const std::string& url, const Entry& entry) const override;
    std::string PatchUrl(const Entry& entry, const std::string& url) const override;

private:
    std::string _bundleUrl;
};

}  // namespace cv
