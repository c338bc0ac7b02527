// The overlay's drawing as data: the draw list's order, alphas and clips, and the text layout
// with the client's font (read from the build's streaming assets).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/content/Texture2D.h"
#include "engine/overlay/ClipPanel.h"
#include "engine/overlay/Font.h"
#include "engine/overlay/Label.h"
#include "engine/overlay/OverlayDrawList.h"
#include "engine/overlay/OverlayRoot.h"
#include "engine/overlay/TextLayout.h"
#include "engine/overlay/UICamera.h"
#include "engine/overlay/UITexture.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace cv {
namespace {

// Turns marked-up text into the runs that TextLayout takes, so the tests can write their input
// with tags while the layout gets parsed colours and styles.
std::vector<LabelRun> Runs(const char* text) { return Label::Parse(text); }

TEST(TextLayoutTest, TheClientsFontMeasuresGlyphs) {
    Font* font = Font::Default();
    ASSERT_NE(nullptr, font) << "the font in the streaming assets";
    const Glyph* m = font->GetGlyph(U'M', 20);
    const Glyph* dot = font->GetGlyph(U'.', 20);
    ASSERT_TRUE(m && dot);
    EXPECT_GT(m->Advance, dot->Advance);
    EXPECT_GT(m->Height, 10);
    // Twice the size need only give 1.9 times the line height, which leaves room for rounding at
    // either size.
    EXPECT_GT(font->LineHeight(40), 1.9f * font->LineHeight(20));
    EXPECT_EQ(nullptr, font->GetGlyph(U'M', 0)) << "no size";
    EXPECT_EQ(nullptr, font->GetGlyph(U'M', 100000)) << "larger than the atlas";
    EXPECT_NE(nullptr, font->GetGlyph(0x10FFFD, 20)) << "a code point the face lacks shows its missing-glyph box";
    std::string error;
    // Bytes that are no font give null and a filled error text, so a caller can tell why loading
    // failed.
    EXPECT_EQ(nullptr, Font::FromBytes({'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'}, &error));
    EXPECT_FALSE(error.empty());
}

TEST(TextLayoutTest, LinesBreakAtNewlinesAndBeforeTheWordThatOverflows) {
    const float line = Font::Default()->LineHeight(16);
    // The box widths are multiples of this measured word, so the line counts don't hang on the
    // font's exact widths. In 2.5 words two words and their space fit and the third moves down: 2
    // lines. In 1.2 words each word stands alone: 3 lines. The text without spaces is 3 words
    // wide, and 3 / 1.2 = 2.5 needs 3 lines.
    const float word = TextLayout::Measure(Runs("wordy"), 16).x;
    struct Case {
        const char* Text;
        float BoxWidth;
        int Lines;
    };
    const Case cases[] = {
        {"wordy wordy wordy", 0, 1},
        {"wordy\nwordy", 0, 2},
        {"wordy wordy wordy", word * 2.5f, 2},
        {"wordy wordy wordy", word * 1.2f, 3},
        {"wordywordywordy", word * 1.2f, 3},  // no space to break at: between glyphs
        {"[ff0000]wordy[-] [i]wordy[/i]", word * 1.2f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        const Vec2 size = TextLayout::Measure(Runs(c.Text), 16, c.BoxWidth);
        EXPECT_FLOAT_EQ(c.Lines * line, size.y);
        // A width of 0 turns wrapping off, so there is no limit to hold the measured width to.
        if (c.BoxWidth > 0) {
            EXPECT_LE(size.x, c.BoxWidth);
        }
    }
}

TEST(TextLayoutTest, GlyphsTakeTheirRunsColoursAndAlignInTheBox) {
    TextLayout::Options options;
    options.PixelSize = 16;
    options.BoxWidth = 300;
    options.BoxHeight = 100;
    // The half alpha shows what a colour tag replaces: it takes over red, green and blue but
    // leaves this alpha in force.
    options.Color = {0, 0, 1, 0.5f};
    TextBlock block;
    struct Case {
        Vec2 Alignment;
        float Left, Top;  // where the text block starts, given its size
    };
    // A first layout gives the block's size, from which the expected corners follow: flush right
    // in a box of 300 starts at 300 - width. Alignment x runs from 0 at the left to 1 at the
    // right, y from 0 at the bottom to 1 at the top.
    TextLayout::Lay(Runs("[ff0000]A[-]B [u]C[/u]"), options, block);
    const Vec2 size = block.Size;
    for (const Case& c : {Case{{0, 1}, 0, 0}, Case{{1, 0}, 300 - size.x, 100 - size.y}, Case{{0.5f, 0.5f}, (300 - size.x) / 2, (100 - size.y) / 2}}) {
        options.Alignment = c.Alignment;
        // The same block is filled again for each case. Lay replaces the quads it held; if it
        // appended, the count of four after the loop would fail.
        TextLayout::Lay(Runs("[ff0000]A[-]B [u]C[/u]"), options, block);
        float left = 1e9f, top = 1e9f;
        for (const auto& quad : block.Quads) {
            left = std::min(left, quad.Rect.X);
            top = std::min(top, quad.Rect.Y);
        }
        // A glyph's ink need not start exactly where its advance does, so the left edge gets a few
        // pixels of tolerance.
        EXPECT_NEAR(c.Left, left, 2.5f);
        EXPECT_NEAR(c.Top, top, 16.0f * 0.5f);  // the first glyph's top lies below the line's top
    }
    // A, B, C and C's underline; the space draws nothing.
    ASSERT_EQ(4u, block.Quads.size());
    EXPECT_EQ(Vec4(1, 0, 0, 0.5f), block.Quads[0].Color) << "the tag's colour with the label's alpha";
    EXPECT_EQ(options.Color, block.Quads[1].Color);
    EXPECT_NE(nullptr, block.Quads[2].Texture);
    EXPECT_EQ(nullptr, block.Quads[3].Texture) << "the underline is a solid box";
    EXPECT_GT(block.Quads[3].Rect.Y, block.Quads[2].Rect.Y);
}

TEST(TextLayoutTest, LabelsThatFollowTheirTextTakeItsMeasuredSize) {
    // The measure is a static hook of Label, so it has to be in place before ProcessText runs on
    // the labels below.
    TextLayout::InstallLabelMeasure();
    auto object = GameObject::Create("labels");
    // Each label starts at 60 by 5 with the same text. The overflow mode is set before
    // ProcessText, which applies it: both sides may follow the text, only the height, or neither.
    auto add = [&](Label::Overflow overflow) {
        auto label = GameObject::Create("label", object.get())->AddComponent<Label>();
        label->SetSize(60, 5);
        label->SetText("wordy wordy wordy");
        label->SetOverflowMethod(overflow);
        label->ProcessText();
        return label;
    };
    const auto freely = add(Label::Overflow::ResizeFreely);
    const auto height = add(Label::Overflow::ResizeHeight);
    const auto kept = add(Label::Overflow::ClampContent);
    const float line = Font::Default()->LineHeight(16);
    EXPECT_EQ(TextLayout::Measure(freely->Runs(), 16), freely->Size()) << "one line, as wide as the text";
    EXPECT_FLOAT_EQ(line, freely->Height());
    EXPECT_FLOAT_EQ(60, height->Width());
    EXPECT_FLOAT_EQ(3 * line, height->Height()) << "broken at its width";
    EXPECT_EQ(Vec2(60, 5), kept->Size());
    // The hook outlives this test's labels, so it is taken out again; otherwise later tests would
    // run with it installed.
    Label::SetTextMeasure(nullptr);
    Scene::Current().DestroyImmediate(object.get());
}

TEST(TextLayoutTest, BadUtf8ShowsAReplacementForEachBadByte) {
    struct Case {
        std::string Text;
        std::u32string Codes;
    };
    // A malformed sequence is not folded into one replacement: each of its bytes gives its own
    // U+FFFD. C0 80 would be a two-byte zero, ED A0 80 would be U+D800 and F4 90 80 80 would be
    // U+110000, all of them refused. Decoding picks up again at the next good byte, as the x after
    // a lone 80 shows.
    const Case cases[] = {
        {"a\xC3\xA9", U"a\u00E9"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"\xC0\x80", U"\uFFFD\uFFFD"},              // overlong
        {"\xE2\x82", U"\uFFFD\uFFFD"},              // cut short
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},    // a surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
        {"\x80x", U"\uFFFDx"},
    };
    for (const Case& c : cases) {
        const auto codes = TextLayout::Decode(c.Text);
        EXPECT_EQ(c.Codes, std::u32string(codes.begin(), codes.end())) << c.Text;
    }
}

// Builds a root on a 200 by 100 screen where one unit is one pixel, so expected rectangles can be
// worked out by hand from the screen's centre at (100, 50).
class OverlayDrawListTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(200, 100);
        auto object = GameObject::Create("root");
        root = object->AddComponent<OverlayRoot>();
        root->SetStyle(OverlayRoot::Scaling::PixelPerfect);
        // The pixel-perfect height is raised to the minimum when the screen is lower. A minimum of
        // 1 keeps the 100 pixels of this screen as they are, and with them a scale of 1.
        root->SetMinimumHeight(1);
        root->SetCamera(GameObject::Create("camera", object.get())->AddComponent<UICamera>());
        root->Refresh();
    }
    void TearDown() override {
        // The roots are copied into a local list first, since destroying one changes the scene
        // being walked. This also removes objects a test made outside the root.
        auto roots = Scene::Current().Roots();
        for (const auto& r : roots) Scene::Current().DestroyImmediate(r.get());
    }
    std::shared_ptr<GameObject> Panel(const char* name, int32_t depth, GameObject* parent = nullptr) {
        auto object = GameObject::Create(name, parent ? parent : root->GetGameObject());
        object->AddComponent<ClipPanel>()->SetDepth(depth);
        return object;
    }
    // The texture carries the widget's name, which is how Names can tell afterwards which widget a
    // draw came from.
    std::shared_ptr<UITexture> Texture(GameObject& parent, const char* name, int32_t depth, Vec2 at = {0, 0}) {
        auto widget = GameObject::Create(name, &parent)->AddComponent<UITexture>();
        widget->SetMainTexture(std::make_shared<Texture2D>(1, 1, TextureFormat::RGBA32, false, name));
        widget->SetDepth(depth);
        widget->SetSize(20, 10);
        widget->GetTransform().SetLocalPosition(Vec3(at, 0));
        return widget;
    }
    static std::vector<std::string> Names(const std::vector<ScreenDraw>& draws) {
        std::vector<std::string> names;
        for (const auto& draw : draws) names.push_back(draw.Texture ? draw.Texture->Name() : "solid");
        return names;
    }
    std::shared_ptr<OverlayRoot> root;
    OverlayDrawList list;
    // Build replaces the contents of this list, so a test can build again after a change and look
    // at the new result alone.
    std::vector<ScreenDraw> draws;
};

TEST_F(OverlayDrawListTest, PanelsByDepthThenWidgetsByDepthEqualOnesInHierarchyOrder) {
    auto high = Panel("high", 2);
    auto low = Panel("low", 1);
    auto tie = Panel("tie", 1);
    Texture(*high, "high-0", 0);
    Texture(*low, "low-5", 5);
    Texture(*low, "low-1", 1);
    Texture(*low, "low-1b", 1);
    Texture(*tie, "tie-0", 0);
    // A widget with no panel above it comes before the panels' widgets, even though its depth of 9
    // is the highest here.
    Texture(*root->GetGameObject(), "unpanelled", 9);
    Texture(*low, "hidden", 0)->GetGameObject()->SetActive(false);
    Texture(*low, "off", 0)->SetEnabled(false);
    // With no OverlayRoot above it this widget belongs to no overlay and must not show up in the
    // list.
    GameObject::Create("not on a root")->AddComponent<UITexture>()->SetMainTexture(std::make_shared<Texture2D>(1, 1));
    list.Build(draws);
    EXPECT_EQ((std::vector<std::string>{"unpanelled", "low-1", "low-1b", "low-5", "tie-0", "high-0"}), Names(draws));
}

TEST_F(OverlayDrawListTest, AlphasMultiplyDownThePanelsAndClipsCutEachOther) {
    auto outer = Panel("outer", 0);
    outer->GetComponent<ClipPanel>()->SetAlpha(0.5f);
    outer->GetComponent<ClipPanel>()->SetClipping(true);
    outer->GetComponent<ClipPanel>()->SetClipRegion({0, 0, 100, 50});  // x 50..150, y 25..75 on the screen
    auto inner = Panel("inner", 1, outer.get());
    inner->GetComponent<ClipPanel>()->SetAlpha(0.5f);
    inner->GetComponent<ClipPanel>()->SetClipping(true);
    inner->GetComponent<ClipPanel>()->SetClipRegion({40, 0, 40, 80});  // x 120..160
    auto widget = Texture(*inner, "inner", 0, {30, 20});
    widget->SetAlpha(0.8f);
    auto gone = Panel("gone", 2);
    // A panel with alpha 0 makes its widgets' product 0, and such widgets are left out of the list
    // rather than drawn invisibly.
    gone->GetComponent<ClipPanel>()->SetAlpha(0);
    Texture(*gone, "transparent", 0);
    list.Build(draws);
    ASSERT_EQ((std::vector<std::string>{"inner"}), Names(draws));
    const ScreenDraw& draw = draws[0];
    // Both panels and the widget count: 0.5 * 0.5 * 0.8 = 0.2.
    EXPECT_FLOAT_EQ(0.2f, draw.Color.a);
    // The widget: 20 by 10 around 30 right of and 20 above the centre: x 120..140, y from the top 25..35.
    EXPECT_FLOAT_EQ(120, draw.Rect.X);
    EXPECT_FLOAT_EQ(25, draw.Rect.Y);
    ASSERT_TRUE(draw.Clipped);
    // The clip is the overlap of both regions. Across, 50..150 and 120..160 share 120..150, so X
    // is 120 and the width 30. Down, the inner region's 10..90 is cut to the outer 25..75, so Y is
    // 25 and the height 50.
    EXPECT_FLOAT_EQ(120, draw.Clip.X);
    EXPECT_FLOAT_EQ(30, draw.Clip.Width);
    EXPECT_FLOAT_EQ(25, draw.Clip.Y);
    EXPECT_FLOAT_EQ(50, draw.Clip.Height);

    // Clip regions that do not meet leave nothing to draw.
    inner->GetComponent<ClipPanel>()->SetClipRegion({200, 0, 10, 10});
    // The inner region now spans x 295..305, wholly to the right of the outer one, which ends at
    // 150.
    list.Build(draws);
    EXPECT_TRUE(draws.empty());
}

TEST_F(OverlayDrawListTest, ALabelDrawsItsGlyphsAtTheSizeItCoversOnTheScreen) {
    auto panel = Panel("panel", 0);
    auto label = GameObject::Create("label", panel.get())->AddComponent<Label>();
    label->SetSize(180, 40);
    label->SetText("Hi");
    list.Build(draws);
    ASSERT_EQ(2u, draws.size());
    const float small = draws[0].Rect.Height;
    EXPECT_EQ(Font::Default()->Atlas(), draws[0].Texture);
    EXPECT_LT(draws[0].Rect.X, draws[1].Rect.X);
    EXPECT_GT(label->PrintedSize().x, 0);

    // The root scaled up twice: the glyphs are drawn at 32 pixels, not stretched from 16.
    root->SetStyle(OverlayRoot::Scaling::Relative);
    // The screen's 100 pixels over a height of 50 give a scale of 2. The fixture's minimum height
    // of 1 lets the 50 stand.
    root->SetManualHeight(50);
    root->Refresh();
    list.Build(draws);
    ASSERT_EQ(2u, draws.size());
    // Glyph heights are whole pixels at each size, so doubling is only near; the next check is
    // exact, against the glyph at 32.
    EXPECT_NEAR(2 * small, draws[0].Rect.Height, 2.5f);
    EXPECT_EQ(Font::Default()->GetGlyph(U'H', 32)->Height, static_cast<int32_t>(draws[0].Rect.Height));

    label->SetText("");
    list.Build(draws);
    EXPECT_TRUE(draws.empty());
}

}  // namespace
}  // namespace cv
