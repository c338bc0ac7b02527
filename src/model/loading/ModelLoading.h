#pragma once
// The common load procedure of the model and the nearest-server lookup.
#include <cstdint>
#include <memory>
#include <string>

#include "commands/frame/IAction.h"
#include "model/events/EventProcessor.h"
#include "model/Model.h"
#include "service/json/Json.h"

namespace cv {

// Makes sure of the model's connection and state provider and runs the content action once
// the connection reports Joined.
class Model::LoadModelAction {
public:
    // Waits for the model's current connection to be joined, then runs the content action.
    class GameConnectionChangedProcessor : public TypedEventProcessor<std::shared_ptr<GameConnection>>,
                                           public std::enable_shared_from_this<GameConnectionChangedProcessor> {
    public:
        GameConnectionChangedProcessor(Model* model, std::shared_ptr<IAction> action, bool startConnectionOnLoaded)
            : _model(model), _action(std::move(action)), _startConnectionOnLoaded(startConnectionOnLoaded) {}

    protected:
        bool ProcessTyped(const std::shared_ptr<EventOf<std::shared_ptr<GameConnection>>>& e) override;

    private:
        Model* _model;
        std::shared_ptr<IAction> _action;
        bool _startConnectionOnLoaded;
    };

    // Starts the kept connection of a reload once the table is loaded again.
    class StartConnectionProcessor : public TypedEventProcessor<Model*>,
                                     public std::enable_shared_from_this<StartConnectionProcessor> {
    public:
        explicit StartConnectionProcessor(Model* model) : _model(model) {}

    protected:
        bool ProcessTyped(const std::shared_ptr<EventOf<Model*>>& e) override;

    private:
        Model* _model;
    };

    LoadModelAction(Model* model, std::shared_ptr<IAction> action) : _model(model), _action(std::move(action)) {}
    void Execute();

private:
    Model* _model;
    std::shared_ptr<IAction> _action;
};

// Asks the service for the best real-time server of the content, stores it in Config and
// raises "Model.SuggestedServerAquired"; with another-table set it then loads the table.
class Model::GetNearestServerAddressAction : public std::enable_shared_from_this<GetNearestServerAddressAction> {
public:
    struct ApiRequest {
        std::string SuggestedServerUrl;
        CV_JSON_MEMBERS();
    };
    struct ApiResponse {
        std::string gameServerUrl;
        CV_JSON_MEMBERS();
    };

    GetNearestServerAddressAction(Model* model, int64_t contentId, bool anotherTable)
        : _model(model), _contentId(contentId), _anotherTable(anotherTable) {}
    // Fails with ArgumentException while the model's mode is Undefined.
    void Execute();

private:
    void Finish();

    Model* _model;
    int64_t _contentId;
    bool _anotherTable;
};

}  // namespace cv
