#pragma once
// The table of the element menus' tests: the model in Game mode with a setup that allows
// hands, the local player seated, real model and scene elements on the tests' scene facade,
// the real menu service, a window manager whose radial menu window carries its view, and the
// rotate signal the service sends.
#include <memory>
#include <string>
#include <vector>

#include "app/signals/ApplicationSignals.h"
#include "app/signals/DomainSignals.h"
#include "game/services/MenuService.h"
#include "model/Config.h"
#include "model/Model.h"
#include "model/ModelInfo.h"
#include "model/containers/Deck.h"
#include "model/elements/Card.h"
#include "model/players/Seat.h"
#include "platform/compose/Injector.h"
#include "scene/ElementTestSupport.h"
#include "service/records/BehaviourInfo.h"
#include "support/WindowsWith.h"
#include "ui/menus/radial/RadialMenuView.h"

namespace cv::test {

constexpr int32_t kMe = 1;

// A window manager whose radial menu window carries the menu's view.
using MenuWindows = WindowsWith<RadialMenuView, GUIElements::RadialMenu>;

class ElementMenuFixture : public test::ElementFixture {
protected:
    void SetUp() override {
        ElementFixture::SetUp();
        UseUnpumpedWebApi();
        model.SetMode(ModelMode::Game);
        model.SetSetup(std::make_shared<Model::SetupInfo>());
        model.Setup()->AllowHand = true;
        model.UpdateCurrentPlayerId(kMe);
        model.JoinPlayer(kMe, "Me", "");
        Seated(true);
        gameScene->Domain = &model;
        injector.BindValue(std::shared_ptr<Model>(&model, [](Model*) {}));
        injector.BindValue<IGameScene>(gameScene);
        injector.BindValue<IWindowsManager>(windows);
        injector.BindValue(rotations);
        service = Injector::Construct<MenuService>(injector);
    }
    void TearDown() override {
        for (const auto& seat : model.Seats()) model.RemoveSeat(seat);
        ElementFixture::TearDown();
    }

    // The local player on seat 1, or no seat at all.
    void Seated(bool seated) {
        for (const auto& seat : model.Seats()) model.RemoveSeat(seat);
        if (seated) model.AddSeat(1, static_cast<SeatColor>(1), nullptr, nullptr, 0, kMe)->Init();
        model.UpdatePlayersSeats();
    }
    // A deck of cards whose behaviours carry the count lists (the deck unites its cards' lists).
    std::shared_ptr<Deck> MakeDeck(int32_t id, int32_t cards, CountList deal = std::vector<int32_t>{-1},
                                   CountList draw = std::vector<int32_t>{-1}) {
        std::vector<int32_t> ids;
        for (int32_t i = 0; i < cards; ++i) {
            auto card = Domain<Card>(GameElementType::Cards, 100 + i);
            card->State()->SetDeckId(id);
            card->Behaviour()->DeckBehaviour.Deal = deal;
            card->Behaviour()->DeckBehaviour.Draw = draw;
            ids.push_back(card->Id());
        }
        auto deck = Domain<Deck>(GameElementType::Decks, id);
        deck->DeckState()->SetElements(ids);
        return deck;
    }

    Model& model = Model::Instance();
    Injector injector;
    std::shared_ptr<MenuWindows> windows = std::make_shared<MenuWindows>();
    std::shared_ptr<RotateElementSignal> rotations = std::make_shared<RotateElementSignal>();
    std::shared_ptr<MenuService> service;
};

}  // namespace cv::test
