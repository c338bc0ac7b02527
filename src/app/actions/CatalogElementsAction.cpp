/*
 * Fetches one catalog page and turns it into entries for the editor. Execute builds the request
 * from the stored filter and hands it to the base, which calls back OnComplete or OnError. A reply
 * is parsed and passed through Adapt, which also counts matching elements on the table at that
 * moment, so the counts are those of the reply's arrival, not of the request.
 */
#include "app/actions/CatalogElementsAction.h"

#include "base/Log.h"
#include "model/Config.h"
#include "model/Model.h"
#include "model/elements/Element.h"
#include "service/json/JsonRecord.h"
#include "service/records/ManifestInfo.h"
#include "service/web/IWebClient.h"

namespace cv {

CatalogElementsAction::CatalogElementsAction(Model* model, ElementGroupType groupType, int32_t from, int32_t to,
                                             std::vector<GameElementType> filterByTypes, std::string search,
                                             std::optional<int32_t> leafId, CompleteHandler onComplete,
                                             std::function<void()> onError)
    : _model(model), _groupType(groupType), _from(from), _to(to), _filterByTypes(std::move(filterByTypes)),
      _search(std::move(search)), _leafId(leafId), _onComplete(std::move(onComplete)), _onError(std::move(onError)) {}

void CatalogElementsAction::Execute() {
    std::shared_ptr<IWebClient> client;
    try {
        client = ApiExtension::CatalogElements(_groupType, _from, _to, _leafId, _filterByTypes, _search);
    } catch (const std::exception& error) {
        // No request exists yet, so the base cannot report this failure; the caller's error
        // handler is called here instead.
        Log::Error("BaseAction. Error: {0}", std::string(error.what()));
        if (_onError) _onError();
        return;
    }
    BaseAction::Execute(std::move(client));
}

std::vector<CatalogElementAdapter> CatalogElementsAction::Adapt(const Model* model, const CatalogElementsResponse* reply) {
    std::vector<CatalogElementAdapter> page;
    if (!reply || !reply->Elements) return page;
    for (const auto& entry : *reply->Elements) {
        CatalogElementAdapter adapter;
        adapter.Id = entry.Id;
        adapter.PubilcId = entry.PublicId;
        adapter.Name = entry.Name;
        // Cast by number, so the two enums must keep equal values: Group, 100, becomes Container.
        adapter.Type = static_cast<CatalogElementAdapter::ElementType>(entry.Type);
        adapter.Url = entry.PreviewUrl;
        adapter.BoundingBox = entry.BoundingBox;
        // A group entry keeps both counts at 0.
        if (entry.Type != GameElementType::Group) {
            adapter.TotalInGroup = entry.TotalInGroup.value_or(0);
            if (model)
                model->ForEachElement([&](const std::shared_ptr<Element>& element) {
                    // Matched by public id: with three elements of public id 57 on the table, the
                    // entry 57 gets CountOnTable 3. The whole table is walked again for each such
                    // entry.
                    if (element && element->Manifest() && element->Manifest()->PublicElementId == entry.PublicId)
                        ++adapter.CountOnTable;
                });
        }
        page.push_back(std::move(adapter));
    }
    return page;
}

void CatalogElementsAction::OnComplete(IWebClient& sender) {
    std::shared_ptr<CatalogElementsResponse> reply;
    try {
        if (auto json = Config::Instance().JsonConverter())
            reply = json->To<CatalogElementsResponse>(sender.ResponseText().value_or(""));
    } catch (const std::exception& error) {
        // A malformed page reads as an empty one.
        Log::Error("BaseAction. Error: {0}", std::string(error.what()));
    }
    // After a failed parse the reply is null and Adapt returns an empty page, so the caller gets a
    // completion, not an error.
    if (_onComplete) _onComplete(Adapt(_model, reply.get()));
}

void CatalogElementsAction::OnError(IWebClient& sender) {
    if (_onError) _onError();
    BaseAction::OnError(sender);
}

}  // namespace cv
