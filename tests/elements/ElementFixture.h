#pragma once
// A model with a seated current player and helpers to place elements on it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/Config.h"
#include "model/elements/Element.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"
#include "platform/http/HttpWebClientFactory.h"
#include "service/records/BehaviourInfo.h"
#include "service/json/JsonConverterService.h"
#include "service/records/ManifestInfo.h"
#include "support/CapturingLogger.h"
#include "support/TestEvents.h"

namespace cv::test {

class ElementFixture : public ::testing::Test {
public:
    static constexpr int32_t kPlayerId = 7;
    static constexpr int32_t kOtherPlayerId = 8;

protected:
    void SetUp() override {
        Config::Instance().SetJsonConverter(std::make_shared<JsonConverterService>());
        logger = std::make_shared<CapturingLogger>();
        Config::Instance().SetLog(logger);
        // Commands that reach the web API (a duplicate loads its description) get a client;
        // nothing is pumped, so no request leaves.
        Config::Instance().SetApiUrl("http://127.0.0.1:9/api/");
        HttpWebClientFactory::Install();
        model = &Model::Instance();
        model->SetMode(ModelMode::Setup);
        model->UpdateCurrentPlayerId(kPlayerId);
        seat = model->AddSeat(1, SeatColor::Blue, nullptr, nullptr, 0, kPlayerId);
        model->UpdatePlayersSeats();
    }

    std::shared_ptr<Player> Me() const { return model->CurrentPlayer(); }

    static std::shared_ptr<ManifestInfo> Description(GameElementType type, int64_t elementId = 100) {
        auto manifest = std::make_shared<ManifestInfo>();
        manifest->ElementId = elementId;
        manifest->ElementType = type;
        return manifest;
    }

    // An element of class T with a description of the given type and a service id, added to
    // the model.
    template <class T>
    std::shared_ptr<T> Place(GameElementType type, std::optional<int32_t> id = 10) {
        auto element = std::make_shared<T>();
        element->SetManifest(Description(type));
        element->SetId(id);
        model->AddElementInternal(element, Me());
        return element;
    }

    // Whether the element command of that class ran since the last Clear of the log.
    bool Ran(const std::string& command) const { return logger->Contains(LogLevel::Debug, "Execute " + command); }

    // Records every event of that name from now on.
    std::shared_ptr<RecordingProcessor> Record(std::string_view name) {
        auto processor = std::make_shared<RecordingProcessor>();
        EventManager::Instance().Subscribe(processor, name);
        return processor;
    }

    std::shared_ptr<CapturingLogger> logger;
    Model* model = nullptr;
    std::shared_ptr<Seat> seat;
};

}  // namespace cv::test
