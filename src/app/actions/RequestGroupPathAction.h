#pragma once
// The path of catalog groups down to a group, for the catalog's breadcrumbs. Without a
// group id no request is made and nothing answers (the catalog opens at its top). In the
// player's own groups the shared root is left out of a longer path.
#include <functional>
#include <optional>
#include <vector>

#include "app/actions/BaseAction.h"
#include "app/actions/CatalogRecords.h"

namespace cv {

class RequestGroupPathAction final : public BaseAction {
public:
    using CompleteHandler = std::function<void(const std::vector<CatalogGroup>&, ElementGroupType)>;

    RequestGroupPathAction(std::optional<int32_t> groupId, CompleteHandler onComplete, std::function<void()> onError);

    void Execute() override;

    static std::vector<CatalogGroup> Path(const CatalogPathResponce* reply);

protected:
    void OnComplete(IWebClient& sender) override;
    void OnError(IWebClient& sender) override;

private:
    std::optional<int32_t> _leafId;
    CompleteHandler _onComplete;
    std::function<void()> _onError;
};

}  // namespace cv
