// Immediate refreshes of widgets and labels: their new sizes are read in the same frame.
#include <gtest/gtest.h>

#include <memory>

#include "core/OverlayUiExtensions.h"
#include "engine/overlay/Label.h"
#include "ui/OverlayFixture.h"

namespace cv::test {
namespace {

class OverlayUiExtensionsTest : public OverlayFixture {
protected:
    void TearDown() override {
        Label::SetTextMeasure(nullptr);
        OverlayFixture::TearDown();
    }
    template <class W>
    std::shared_ptr<W> Make(const char* name) {
        return GameObject::Create(name, overlay.PixelPerfectDialogs.get())->AddComponent<W>();
    }
};

TEST_F(OverlayUiExtensionsTest, AnAnchoredWidgetsSizeIsCurrentAtOnce) {
    auto target = Make<Widget>("target");
    target->SetSize(400, 300);
    auto anchored = Make<Widget>("anchored");
    anchored->SetAnchor(target.get(), 10, 10, -10, -10);
    ASSERT_EQ(Vec2(380, 280), anchored->Size());
    target->SetSize(600, 300);
    EXPECT_EQ(Vec2(380, 280), anchored->Size());
    OverlayUiExtensions::ImmidiateUpdate(*anchored);
    EXPECT_EQ(Vec2(580, 280), anchored->Size());
}

// A label that takes its text's size has it before the frame ends; one that keeps its own
// size keeps it.
TEST_F(OverlayUiExtensionsTest, ALabelLaysOutItsTextFirst) {
    Label::SetTextMeasure(
        [](const Label& label) { return Vec2(10.0f * static_cast<float>(label.ShownText().size()), label.FontSize()); });
    auto resizing = Make<Label>("resizing");
    resizing->SetOverflowMethod(Label::Overflow::ResizeFreely);
    auto fixed = Make<Label>("fixed");
    for (const auto& label : {resizing, fixed}) {
        label->SetSize(5, 5);
        label->SetText("[ff0000]abcd");
        label->SetFontSize(20);
        OverlayUiExtensions::ImmidiateUpdate(*label);
    }
    EXPECT_EQ(Vec2(40, 20), resizing->Size());
    EXPECT_EQ(Vec2(5, 5), fixed->Size());
}

}  // namespace
}  // namespace cv::test
