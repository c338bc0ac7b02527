// One picture of the hand row: its resting poses, selection bump, size by the hand-size
// percentage, model fit, flips through the element's face with the face tables, the
// counter's number, the turned-away look and the life of its tweens.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/overlay/Label.h"
#include "engine/runtime/Tween.h"
#include "model/Model.h"
#include "model/players/Player.h"
#include "model/states/ElementStateInfo.h"
#include "platform/http/HttpWebClientFactory.h"
#include "service/json/JsonConverterService.h"
#include "service/records/ElementKindRecords.h"
#include "ui/HandFixture.h"

namespace cv::test {
namespace {

class HandElementViewTest : public HandFixture {
protected:
    void SetUp() override {
        HandFixture::SetUp();
        // Faces change through the element's commands: a model in setup with a seated player.
        Config::Instance().SetJsonConverter(std::make_shared<JsonConverterService>());
        Config::Instance().SetApiUrl("http://127.0.0.1:9/api/");
        HttpWebClientFactory::Install();
        model.SetMode(ModelMode::Setup);
        model.UpdateCurrentPlayerId(7);
        model.AddSeat(1, SeatColor::Blue, nullptr, nullptr, 0, 7);
        model.UpdatePlayersSeats();
        scene->Domain = &model;
    }
    void TearDown() override {
        HandFixture::TearDown();
        model.Clear();
    }

    // The picture of a new hand element, at rest.
    template <class E = Card>
    std::shared_ptr<HandElementView> Picture(std::shared_ptr<E> element) {
        model.AddElementInternal(element, model.CurrentPlayer());
        auto view = panel->Add(element);
        Frame();
        Settle();
        return view;
    }

    Model& model = Model::Instance();
};

TEST_F(HandElementViewTest, RestingPosesBySelectionAndHover) {
    auto view = Picture(Held());
    struct Case {
        const char* name;
        bool selected, hovered;
        float y, scale;
    };
    const Case cases[] = {
        {"plain", false, false, 0, 1},
        {"selected: higher and larger", true, false, 30, 1.1f},
        // Grows by 0.2 and rises by half of that growth of its 88 high rectangle.
        {"hovered", false, true, 8.8f, 1.2f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        view->IsSelected = c.selected;
        if (c.hovered) view->PushFront(100);
        else view->PushBack(100);
        Settle();
        EXPECT_NEAR(100, view->GetTransform().LocalPosition().x, 1e-3f);
        EXPECT_NEAR(c.y, view->GetTransform().LocalPosition().y, 1e-3f);
        EXPECT_NEAR(c.scale, view->GetTransform().LocalScale().x, 1e-4f);
    }
}

// A second click while the bump of the first runs changes the flag without a signal.
TEST_F(HandElementViewTest, AQuickSecondClickChangesTheSelectionSilently) {
    auto view = Picture(Held());
    std::vector<bool> signals;
    view->OnSelectSignal.AddListener([&](const auto&, bool selected) { signals.push_back(selected); });
    view->OnClick();
    Frame(0.05f);
    view->OnClick();
    EXPECT_FALSE(view->IsSelected);
    EXPECT_EQ(std::vector<bool>{true}, signals);
    Settle();
    view->OnClick();
    EXPECT_EQ((std::vector<bool>{true, true}), signals);
}

TEST_F(HandElementViewTest, TheSizeFollowsTheHandSizeAndTheDevice) {
    struct Case {
        bool mobile;
        int32_t percent;
        float scale;
    };
    const Case cases[] = {{true, 100, 1.5f}, {true, 0, 1}, {false, 40, 0.4f}, {false, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.percent) + (c.mobile ? " on a phone" : " on a desktop"));
        Config::Instance().SetIsMobile(c.mobile);
        auto view = panel->Add(Held(GameElementType::Cards, c.percent));
        ASSERT_NE(nullptr, view);
        EXPECT_FLOAT_EQ(c.scale, view->ModelScale());
        EXPECT_FLOAT_EQ(240 * c.scale, view->Width);
        auto rect = view->ElementContainer.lock();
        EXPECT_EQ(Vec2(std::round(240 * c.scale), std::round(160 * c.scale * 0.55f)), rect->Size());
        EXPECT_TRUE(log->Contains(LogLevel::Debug, ">>> Element Hand Scale: " + std::to_string(c.percent)));
    }
}

// The model fills the rectangle's width or height, whichever it reaches first; without sizes
// to fit by it keeps the ratio 1 and says so, and an element without a mesh gets no model.
TEST_F(HandElementViewTest, TheModelFitsTheRectangle) {
    auto wide = Picture(Held(GameElementType::Cards, 0, Vec3(4, 1, 1)));
    // 240 by 88: a model 4 wide and 1 deep fills the width, 60 a unit.
    EXPECT_FLOAT_EQ(60, wide->ModelTransform()->LocalScale().x);
    EXPECT_FLOAT_EQ(60, *wide->ModelHeight());
    auto flat = Picture(Held(GameElementType::Cards, 0, Vec3(4, 1, 0)));
    EXPECT_FLOAT_EQ(1, flat->ModelTransform()->LocalScale().x);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "no size to fit"));
    auto bare = Held();
    tableObjects.back()->GetComponent<ElementView>()->SetMeshContainer(nullptr);
    auto none = Picture(bare);
    EXPECT_EQ(nullptr, none->ModelTransform());
    EXPECT_TRUE(log->Contains(LogLevel::Error, "the element has no mesh to show"));
}

// Flips go through the element's face: a card swaps faces 0 and 1, a die steps on and wraps;
// the model turns to the face table of the die's type.
TEST_F(HandElementViewTest, FlipsSetTheFaceAndTurnTheModel) {
    auto card = Picture(Held());
    card->Flip();
    EXPECT_EQ(1, card->GameElement->State()->BottomFace());
    EXPECT_EQ(Vec3(0, 0, 0), card->LastActiveAngles() * Vec3(0, 1, 0));
    card->Flip();
    EXPECT_EQ(0, card->GameElement->State()->BottomFace());
    EXPECT_FLOAT_EQ(180, card->LastActiveAngles().y);

    struct Case {
        DiceType type;
        uint8_t face;
        Vec3 angles;
    };
    const Case cases[] = {
        {DiceType::D6, 2, {-90, 0, 0}},
        {DiceType::Unknown, 2, {-90, -90, 0}},
        {DiceType::D6, 5, {0, 0, 0}},
    };
    std::shared_ptr<HandElementView> view;
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        auto die = Held<Dice>(GameElementType::Dice);
        die->Manifest()->DiceType = c.type;
        die->State()->SetBottomFace(c.face);
        scene->GetById(die->Id())->SetFaces(std::vector<Vec3>(6, Vec3(0)));
        view = Picture(die);
        EXPECT_EQ(c.angles, view->LastActiveAngles());
    }
    // The last face of a six-sided die flips to face 0.
    view->Flip();
    EXPECT_EQ(0, view->GameElement->State()->BottomFace());
    EXPECT_EQ(HandElementView::DICE_D6_V2_FLIP_FACE[0], view->LastActiveAngles());
}

// A bottom face the die's table lacks (from a save or a peer) keeps the model's angles and is
// logged once.
TEST_F(HandElementViewTest, AFaceOutsideItsTableKeepsTheModelsAngles) {
    auto die = Held<Dice>(GameElementType::Dice);
    die->Manifest()->DiceType = DiceType::D4;
    auto view = Picture(die);
    Vec3 shown = view->LastActiveAngles();
    ASSERT_EQ(HandElementView::DICE_D4_FLIP_FACE[0], shown);
    die->State()->SetBottomFace(9);
    log->Clear();
    view->ResetRotation(false);
    view->ResetRotation(false);
    EXPECT_TRUE(Approximately(shown, view->LastActiveAngles()));
    auto errors = log->Texts(LogLevel::Error);
    EXPECT_EQ(1, std::count_if(errors.begin(), errors.end(),
                               [](const std::string& line) { return line.find("outside its face table") != std::string::npos; }));
}

TEST_F(HandElementViewTest, ACountersFontIsCappedAndTheLabelScaledInstead) {
    auto counter = Held<Counter>(GameElementType::Counters);
    counter->Manifest()->CounterFontSize = 3.7f;
    counter->CounterState()->SetCounterValue(12);
    auto view = Picture(counter);
    Label* label = view->CounterLabel();
    ASSERT_NE(nullptr, label);
    EXPECT_EQ(256, label->FontSize());
    EXPECT_FLOAT_EQ(1.171875f, label->GetTransform().LocalScale().x);
    EXPECT_EQ("12", label->Text());
}

TEST_F(HandElementViewTest, HidingTwiceThenShowingRestoresTheLastFace) {
    auto view = Picture(Held());
    Vec3 face = view->LastActiveAngles();
    view->HideElement();
    Settle();
    view->HideElement();
    Settle();
    EXPECT_TRUE(Approximately(HandElementView::HideAngles, view->ModelTransform()->LocalEulerAngles()));
    view->ShowElement();
    Settle();
    EXPECT_TRUE(view->IsHidden() == false);
    EXPECT_TRUE(Approximately(face, view->ModelTransform()->LocalEulerAngles()));
}

// Every tween of a picture, the shake of a randomised picture counter among them, ends with it.
TEST_F(HandElementViewTest, ThePicturesTweensDieWithIt) {
    auto counter = Held<PictureCounter>(GameElementType::PictureCounters);
    counter->Manifest()->PictureCounterInfo = std::make_shared<PictureCounterInfo>();
    counter->Manifest()->PictureCounterInfo->Slides.push_back({"s0", 0, 0});
    counter->Manifest()->PictureCounterInfo->Slides.push_back({"s1", 0, 0});
    auto view = Picture(counter);
    view->PushFront(300);
    view->Randomize();
    Frame();
    ASSERT_GT(Tweens::RunningCount(), 0u);
    panel->UpdateHand({});
    Frame();
    Frame();
    EXPECT_EQ(0u, Tweens::RunningCount());
}

}  // namespace
}  // namespace cv::test
