#pragma once
// A table in setup mode whose current player (id 1) may act, with helpers that put elements
// of a kind into the model.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/CapturingLogger.h"
#include "model/Config.h"
#include "model/elements/Element.h"
#include "model/Model.h"
#include "model/players/Player.h"
#include "service/records/BehaviourInfo.h"
#include "service/json/JsonConverterService.h"
#include "service/records/ManifestInfo.h"

namespace cv::test {

using Ids = std::vector<int32_t>;
using ElementList = std::vector<std::shared_ptr<Element>>;

class TableFixture : public ::testing::Test {
protected:
    static constexpr int32_t kPlayerId = 1;
    static constexpr int32_t kOtherPlayerId = 2;

    void SetUp() override {
        Config::Instance().SetJsonConverter(std::make_shared<JsonConverterService>());
        Config::Instance().SetLog(_logger);
        _model = &Model::Instance();
        _model->SetMode(ModelMode::Setup);
        _model->CurrentPlayer()->SetId(kPlayerId);
    }

    // An element of that class and kind with a service id and a behaviour of its own, in the
    // model.
    template <class T>
    std::shared_ptr<T> Add(int32_t id, GameElementType type) {
        auto element = Make<T>(id, type);
        _model->AddElementInternal(element, _model->CurrentPlayer());
        return element;
    }

    // The same, left out of the model.
    template <class T>
    std::shared_ptr<T> Make(int32_t id, GameElementType type) {
        auto element = std::make_shared<T>();
        element->SetId(id);
        auto manifest = std::make_shared<ManifestInfo>();
        manifest->ElementType = type;
        element->SetManifest(manifest);
        element->SetBehaviour(std::make_shared<BehaviourInfo>());
        return element;
    }

    // Cards with these ids, in the model.
    template <class Card>
    ElementList AddCards(const Ids& ids) {
        ElementList cards;
        for (int32_t id : ids) cards.push_back(Add<Card>(id, GameElementType::Cards));
        return cards;
    }

    Model* _model = nullptr;
    std::shared_ptr<CapturingLogger> _logger = std::make_shared<CapturingLogger>();
};

}  // namespace cv::test
