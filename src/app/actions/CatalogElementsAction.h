#pragma once
// One page of the element catalog of the setup editor: the entries of a group, each with how
// many elements of its kind are on the table now. A failed request dispatches `OnError` and
// is logged.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/actions/BaseAction.h"
#include "app/actions/CatalogRecords.h"

namespace cv {

class Model;

class CatalogElementsAction final : public BaseAction {
public:
    using CompleteHandler = std::function<void(const std::vector<CatalogElementAdapter>&)>;

    CatalogElementsAction(Model* model, ElementGroupType groupType, int32_t from, int32_t to,
                          std::vector<GameElementType> filterByTypes, std::string search, std::optional<int32_t> leafId,
                          CompleteHandler onComplete, std::function<void()> onError);

    void Execute() override;

    // The entries of a page as the catalog shows them.
    static std::vector<CatalogElementAdapter> Adapt(const Model* model, const CatalogElementsResponse* reply);

protected:
    void OnComplete(IWebClient& sender) override;
    void OnError(IWebClient& sender) override;

private:
    Model* _model;
    ElementGroupType _groupType;
    int32_t _from;
    int32_t _to;
    std::vector<GameElementType> _filterByTypes;
    std::string _search;
    std::optional<int32_t> _leafId;
    CompleteHandler _onComplete;
    std::function<void()> _onError;
};

}  // namespace cv
