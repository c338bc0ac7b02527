// The menu items and the bases of the menu builders.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "app/AudioService.h"
#include "core/audio/AudioManager.h"
#include "engine/overlay/Button.h"
#include "engine/overlay/Label.h"
#include "engine/overlay/LocalizeLabel.h"
#include "ui/OverlayFixture.h"
#include "ui/menus/ContextMenuBase.h"
#include "ui/menus/PopupMenuBase.h"
#include "ui/menus/VisualElement.h"

namespace cv::test {
namespace {

// Builders of the two kinds that only collect their items.
class TestContextMenu final : public ContextMenuBase {
public:
    // Adds nothing and reports success; the tests call the inherited Add methods themselves, so
    // each test decides which items the menu holds.
    bool Build(const std::shared_ptr<ContextMenuData>&, const std::shared_ptr<MenuService>&,
               const std::shared_ptr<ILocalizer>&) override {
        return true;
    }
};
class TestPopupMenu final : public PopupMenuBase {};

// The overlay, window manager, log and click counter come from OverlayFixture; this class adds the
// audio service and a view that an item can be attached to.
class MenuElementsTest : public OverlayFixture {
protected:
    void SetUp() override {
        OverlayFixture::SetUp();
        WithClickAudio();
        // The service gets the audio manager before Initialize and after WithClickAudio has
        // prepared the click.
        service->SetAudioManager(audio);
        service->Initialize();
    }
    // A list view's piece: a text button with a localized label.
    std::shared_ptr<VisualElement> Piece() {
        auto object = GameObject::Create("Item", overlay.PixelPerfectDialogs.get());
        auto piece = object->AddComponent<VisualElement>();
        auto text = object->AddComponent<TextButton>();
        auto button = GameObject::Create("Sprite", object.get())->AddComponent<Button>();
        // The piece has no size of its own here: the tests read this 240 by 48 back through its
        // Width and Height.
        button->SetSize(240, 48);
        auto label = GameObject::Create("Label", button->GetGameObject());
        // The links are read back with lock(), so they do not own their targets; the object tree
        // under the dialogs' root keeps the button and label alive after this function returns.
        text->Button = button;
        text->Label = label->AddComponent<Label>();
        label->AddComponent<LocalizeLabel>();
        piece->Button = text;
        // Comes after the links are set, because Initialize looks for the button and logs an error
        // when there is none.
        piece->Initialize();
        return piece;
    }

    // A member rather than a local of SetUp, so the service lives as long as the test body.
    std::shared_ptr<AudioService> service = std::make_shared<AudioService>();
};

TEST(FillRangeTest, TheIntegersFromStartToEndWithOrWithoutZero) {
    struct Case {
        int32_t Start, End;
        bool ExcludeZero;
        std::vector<int32_t> Range;
    };
    // Both ends belong to the range: -2..2 gives five numbers, or four without zero. A start above
    // the end gives an empty range, as does 0..0 without zero. The last case ends at INT32_MAX,
    // where a 32-bit counter stepped past the end would overflow.
    const Case cases[] = {
        {1, 5, true, {1, 2, 3, 4, 5}},
        {-2, 2, true, {-2, -1, 1, 2}},
        {-2, 2, false, {-2, -1, 0, 1, 2}},
        {3, 1, false, {}},
        {0, 0, true, {}},
        {INT32_MAX - 1, INT32_MAX, false, {INT32_MAX - 1, INT32_MAX}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Format("{0}..{1} {2}", c.Start, c.End, c.ExcludeZero));
        EXPECT_EQ(c.Range, ContextMenuBase::FillRange(c.Start, c.End, c.ExcludeZero));
    }
}

// A builder's callback runs at most once, however often the item's action fires; items of
// a context menu are never highlighted; an icon below 0 makes a text item.
TEST_F(MenuElementsTest, BuildersAttachOneShotCallbacksAndChooseTheRepresentation) {
    TestContextMenu menu;
    std::vector<std::string> ran;
    auto lock = menu.AddSimpleElement("context_menu_lock", [&] { ran.push_back("lock"); });
    auto text = menu.AddGraphicalElement("context_menu_flip", -1, [&] { ran.push_back("flip"); });
    // 0 is the lowest index that still counts as an icon, and a null callback is accepted.
    auto icon = menu.AddGraphicalElement("context_menu_shuffle", 0, nullptr);
    // The callback receives the number that was dispatched: 3 is recorded as "take 3", and the 4
    // that follows finds the callback already spent.
    auto take = menu.AddComplexNumericMenuElement("context_menu_take", 3, [&](int32_t n) { ran.push_back(Format("take {0}", n)); },
                                                  ContextMenuBase::FillRange(1, 5, true), 1, false);
    lock->OnSelect.Dispatch();
    lock->OnSelect.Dispatch();
    take->OnSelect.Dispatch(3);
    take->OnSelect.Dispatch(4);
    // The numeric item's own OnSelect hides the base's member of the same name, so the cast is
    // needed to reach it.
    static_cast<MenuElemenetBase&>(*take).OnSelect.Dispatch();  // the base's action: nothing attached
    EXPECT_EQ((std::vector<std::string>{"lock", "take 3"}), ran);

    // Each Add call returns the item and also keeps it in the menu.
    ASSERT_EQ(4u, menu.GetElements().size());
    EXPECT_EQ(MenuElementRepresentation::Text, text->Representation());
    EXPECT_EQ(MenuElementRepresentation::Graphical, icon->Representation());
    EXPECT_EQ(MenuElementType::ComplexNumeric, take->Type());
    for (const auto& item : menu.GetElements()) EXPECT_FALSE(item->IsHighlighted());

    TestPopupMenu popup;
    auto status = popup.AddSimpleElement("status_away", nullptr, true);
    EXPECT_TRUE(status->IsHighlighted());
    auto piece = Piece();
    status->AttachView(piece);
    auto label = piece->Button.lock()->Label.lock();
    // The highlight colour is applied by AttachView; byte channels are divided by 255 to give the
    // 0..1 range of Vec4.
    EXPECT_EQ(Vec4(62 / 255.0f, 152 / 255.0f, 227 / 255.0f, 1), label->Color());
    EXPECT_EQ("status_away", piece->Button.lock()->TextId());
    EXPECT_EQ(piece, status->View());
    EXPECT_EQ(240, piece->Width());
    EXPECT_EQ(48, piece->Height());
}

// Chosen in a list: the click, the action, then the close; a window the action opens is open
// before the menu closes.
TEST_F(MenuElementsTest, AChosenListItemClicksActsAndThenClosesTheMenu) {
    TestPopupMenu popup;
    std::vector<std::string> order;
    auto item = popup.AddSimpleElement("end_turn", [&] {
        order.push_back(Format("action after {0} click", Clicks()));
        // Opened inside the action, so the close listener below can tell from IsOpened whether the
        // action had already run.
        manager->Show(GUIElements::GameScreen, ShowMethod::Simple);
    }, false);
    item->CloseMenuSignal().AddListener(
        [&] { order.push_back(Format("close, screen open {0}", manager->IsOpened(GUIElements::GameScreen))); });
    auto piece = Piece();
    item->AttachView(piece);
    // The click enters at the innermost button and has to travel through the text button and the
    // piece to reach the item.
    piece->Button.lock()->Button.lock()->OnClick();
    EXPECT_EQ((std::vector<std::string>{"action after 1 click", "close, screen open True"}), order);
    EXPECT_EQ(Vec4(1, 1, 1, 1), piece->Button.lock()->Label.lock()->Color()) << "not highlighted";

    // A piece that outlives its item forwards nothing.
    item.reset();
    // The menu holds the item too, so dropping the local pointer is not enough; replacing the menu
    // releases the other reference.
    popup = TestPopupMenu();
    piece->Button.lock()->Button.lock()->OnClick();
    EXPECT_EQ(2u, order.size());

    auto bare = GameObject::Create("Bare", overlay.PixelPerfectDialogs.get())->AddComponent<VisualElement>();
    bare->Initialize();
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Button is null for VisualElement"));
    EXPECT_EQ(0, bare->Width());
}

// The outer ring centres on a value for numbers (its distance from the smallest), on a
// position for texts and colours, and on nothing without sub-items.
TEST_F(MenuElementsTest, ARingCentresOnTheDefaultSubItem) {
    TestContextMenu menu;
    // The range starts at -12, so the value 0 lies 0 - (-12) = 12 places in.
    auto rotate = menu.AddComplexNumericMenuElement("rotate", 1, nullptr, ContextMenuBase::FillRange(-12, 12, false), 0, true);
    // Here 4 is already a position and is kept as it is, which selects the fifth text, "e". Two
    // hints for six texts are accepted, so the counts need not match.
    auto face = menu.AddComplexTextMenuElement("face", 2, nullptr, {"a", "b", "c", "d", "e", "f"}, 4,
                                               std::vector<std::string>{"A", "B"});
    auto colour = menu.AddComplexColorMenuElement("colour", 3, nullptr, {{1, 0, 0, 1}, {0, 0, 1, 1}}, 1);
    // A start of 1 above an end of 0 leaves no sub-items, so the default value 1 has nothing to
    // refer to and the position is -1.
    auto none = menu.AddComplexNumericMenuElement("die", 4, nullptr, ContextMenuBase::FillRange(1, 0, true), 1, false);
    EXPECT_EQ(12, rotate->DefaultPosition());
    EXPECT_EQ(4, face->DefaultPosition());
    // The position is signed because it can be -1; check for that before using it as an index.
    EXPECT_EQ("e", face->Subitems[static_cast<size_t>(face->DefaultPosition())]);
    EXPECT_EQ(1, colour->DefaultPosition());
    EXPECT_EQ(-1, none->DefaultPosition());
    EXPECT_EQ(MenuElementType::ComplexText, face->Type());
    EXPECT_EQ(MenuElementType::ComplexColor, colour->Type());
    EXPECT_FALSE(rotate->Hints.has_value());
    EXPECT_EQ(2u, face->Hints->size());
}

}  // namespace
}  // namespace cv::test
