// The overlay drawn by the OpenGL back end on Mesa's software GL: the alert dialog's message
// with its mark-up colours and escaped user text, its panel and buttons from the interface
// atlas, and the draw list's order, clipping and sprite frames (simple, sliced and tiled),
// read back at the end of the frame and kept as PNG files.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "app/GUIElements.h"
#include "base/Log.h"
#include "engine/content/Texture2D.h"
#include "engine/overlay/Button.h"
#include "engine/overlay/ClipPanel.h"
#include "engine/overlay/Label.h"
#include "engine/overlay/OverlayDrawList.h"
#include "engine/overlay/OverlayRoot.h"
#include "engine/overlay/Sprite.h"
#include "engine/overlay/UICamera.h"
#include "engine/overlay/UITexture.h"
#include "engine/overlay/WindowTemplate.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldTextLabel.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Behaviour.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "gl/GlPictures.h"
#include "gl/GlSession.h"
#include "support/BuiltInArt.h"
#include "support/CapturingLogger.h"
#include "ui/dialogs/AlertDialogView.h"
#include "ui/dialogs/DialogTemplates.h"
#include "ui/dialogs/SessionDialogTemplates.h"
#include "ui/framework/OverlayScene.h"

namespace cv {
namespace {

using test::At;
using test::ExpectNear;
using test::Keep;
using test::Rgba;

class OverlayDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Install(log);
        std::string error;
        ASSERT_TRUE(gl.Open("overlay draw test", Width, Height, error)) << error;
        OverlayDrawList::Install();
        shot = std::make_shared<Texture2D>(Width, Height);
    }
    void TearDown() override {
        for (auto& object : objects) Scene::Current().DestroyImmediate(object.get());
        objects.clear();
        gl.Close();
        EXPECT_FALSE(log->Contains(LogLevel::Error, "OpenGL error")) << "the GL stack reported an error";
        EXPECT_FALSE(log->Contains(LogLevel::Error, "font")) << "the font did not load";
        Log::Install(nullptr);
    }

    // Draws one frame (twice: the anchors and tables settle in the first) and reads it back.
    void Frame() {
        for (int i = 0; i < 2; ++i) {
            bool read = false;
            Runtime::Instance().Routines().Start(Grab(shot, read), nullptr, "grab");
            Runtime::Instance().Advance(1.0f / 60);
            ASSERT_TRUE(read);
        }
    }

    static Routine Grab(std::shared_ptr<Texture2D> into, bool& read) {
        co_yield Wait::EndOfFrame();
        read = Renderer::ReadPixels(nullptr, 0, 0, into->Width(), into->Height(), *into);
    }

    // The pixels of the shot inside the widget's rectangle (or outside it) near a colour.
    int Count(const Widget& widget, const Rgba& color, bool inside, int tolerance = 12) const {
        const auto corners = widget.WorldCorners();
        const Vec3 lo = UICamera::WorldToScreenPoint(widget.Root()->Camera(), corners[0]);
        const Vec3 hi = UICamera::WorldToScreenPoint(widget.Root()->Camera(), corners[2]);
        int count = 0;
        for (int32_t y = 0; y < Height; ++y)
            for (int32_t x = 0; x < Width; ++x) {
                const float sx = x + 0.5f, sy = Height - y - 0.5f;  // the shot's rows run from the top
                const bool in = sx >= lo.x - 2 && sx < hi.x + 2 && sy >= lo.y - 2 && sy < hi.y + 2;
                if (in != inside) continue;
                const Rgba p = At(*shot, x, y);
                if (std::abs(p.r - color.r) <= tolerance && std::abs(p.g - color.g) <= tolerance &&
                    std::abs(p.b - color.b) <= tolerance)
                    ++count;
            }
        return count;
    }

    static constexpr int32_t Width = 640, Height = 400;
    std::shared_ptr<test::CapturingLogger> log = std::make_shared<test::CapturingLogger>();
    test::GlWindow gl;
    std::shared_ptr<Texture2D> shot;
    std::vector<std::shared_ptr<GameObject>> objects;
};

TEST_F(OverlayDrawTest, TheAlertDialogsMessageShowsInItsTextColours) {
    SessionDialogTemplates::Register();
    auto overlay = OverlayScene::Build();
    objects.push_back(overlay.Object);
    auto dialog = WindowTemplates::Load(DialogTemplates::PathOf(GUIElements::MobileAlertDialog))
                      ->Instantiate(overlay.PixelPerfectDialogs.get());
    ASSERT_NE(nullptr, dialog);
    dialog->SetActive(true);
    auto view = dialog->GetComponent<AlertDialogView>();
    auto message = view->MessageLabel.lock();
    ASSERT_NE(nullptr, message);
    // The label's own colour for the plain text, a tag's for its run; the player's name is
    // escaped, so its bracket shows and colours nothing.
    message->SetColor({0.2f, 0.8f, 1.0f, 1.0f});
    message->SetFontSize(28);
    message->SetText("[FFCC00]Connection lost[-] with " + Label::Escape("[FF0000]Bob"));
    Frame();
    Keep(*shot, "overlay-alert-dialog");

    const Rgba text{51, 204, 255, 255}, tag{255, 204, 0, 255}, red{255, 0, 0, 255}, black{0, 0, 0, 255};
    EXPECT_GT(Count(*message, text, true), 40) << "the label's colour";
    EXPECT_GT(Count(*message, tag, true), 40) << "the tag's colour";
    EXPECT_EQ(0, Count(*message, red, true)) << "an escaped tag colours nothing";
    EXPECT_EQ(0, Count(*message, text, false) + Count(*message, tag, false)) << "nothing outside the message's box";
    EXPECT_GT(Count(*message, black, false, 0), Width * Height / 2) << "the background around it";
}

// The mean colour of the shot over a screen rectangle (top-left origin).
Rgba Mean(const Texture2D& shot, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    int64_t sum[3] = {0, 0, 0}, n = 0;
    for (int32_t y = y0; y < y1; ++y)
        for (int32_t x = x0; x < x1; ++x) {
            const Rgba p = At(shot, x, y);
            sum[0] += p.r, sum[1] += p.g, sum[2] += p.b, ++n;
        }
    if (n == 0) return {0, 0, 0, 0};
    return {static_cast<int>(sum[0] / n), static_cast<int>(sum[1] / n), static_cast<int>(sum[2] / n), 255};
}

// The screen rectangle of a widget, top-left origin: x0, y0, x1, y1.
std::array<int32_t, 4> ScreenRectOf(const Widget& widget, int32_t height) {
    const auto corners = widget.WorldCorners();
    const Vec3 lo = UICamera::WorldToScreenPoint(widget.Root()->Camera(), corners[0]);
    const Vec3 hi = UICamera::WorldToScreenPoint(widget.Root()->Camera(), corners[2]);
    return {static_cast<int32_t>(lo.x), static_cast<int32_t>(height - hi.y), static_cast<int32_t>(hi.x),
            static_cast<int32_t>(height - lo.y)};
}

TEST_F(OverlayDrawTest, TheAlertDialogDrawsItsPanelAndButtonsFromTheAtlasAndAPressShows) {
    const test::BuiltInArt art;
    ASSERT_TRUE(art.Loaded);
    SessionDialogTemplates::Register();
    auto overlay = OverlayScene::Build();
    objects.push_back(overlay.Object);
    auto dialog = WindowTemplates::Load(DialogTemplates::PathOf(GUIElements::MobileAlertDialog))
                      ->Instantiate(overlay.PixelPerfectDialogs.get());
    ASSERT_NE(nullptr, dialog);
    dialog->SetActive(true);
    auto view = dialog->GetComponent<AlertDialogView>();
    view->MessageLabel.lock()->SetText("Leave the table?");
    view->YesText.lock()->SetText("Yes");
    view->NoText.lock()->SetText("No");
    Frame();
    Keep(*shot, "overlay-alert-dialog-art");

    // The panel: its slate body well inside the dialog's edges, where no text lies.
    const auto area = ScreenRectOf(*dialog->GetComponent<Widget>(), Height);
    const Rgba body = Mean(*shot, area[0] + 30, area[1] + 30, area[0] + 60, area[1] + 60);
    EXPECT_GT(body.b, 25) << "the dialog's panel, not the black behind it";
    EXPECT_GT(body.b, body.r + 5) << "a blue slate";
    EXPECT_LT(body.r + body.g + body.b, 3 * 90) << "a dark panel";
    // The yes button is the accent blue, the no button slate; the caption's strip is left out.
    auto yes = view->YesBtn.lock(), no = view->NoBtn.lock();
    const auto yesArea = ScreenRectOf(*yes, Height), noArea = ScreenRectOf(*no, Height);
    auto edge = [&](const std::array<int32_t, 4>& r) { return Mean(*shot, r[0] + 12, r[1] + 10, r[0] + 30, r[1] + 18); };
    const Rgba yesBefore = edge(yesArea), noBefore = edge(noArea);
    EXPECT_GT(yesBefore.b, 200) << "the yes button's accent";
    EXPECT_GT(yesBefore.b, yesBefore.r + 80);
    EXPECT_GT(noBefore.b, body.b + 10) << "the no button lighter than the panel";
    EXPECT_LT(noBefore.b, yesBefore.b - 60);

    // Pressed, the yes button sinks and darkens; the no button stays as it was.
    yes->OnPress(true);
    Frame();
    Keep(*shot, "overlay-alert-dialog-pressed");
    const Rgba yesPressed = edge(yesArea), noAfter = edge(noArea);
    EXPECT_LT(yesPressed.b, yesBefore.b - 20) << "the pressed picture";
    ExpectNear(noBefore, noAfter, 2, "the other button");
    yes->OnPress(false);
    Frame();
    ExpectNear(yesBefore, edge(yesArea), 2, "released, the button is as it was");
}

// A sliced sprite keeps its border pixels at their size however large it is drawn; a tiled one
// repeats its frame; a simple one stretches it.
TEST_F(OverlayDrawTest, SlicedSpritesKeepTheirBordersAndTiledOnesRepeat) {
    auto object = GameObject::Create("Root");
    objects.push_back(object);
    auto root = object->AddComponent<OverlayRoot>();
    root->SetStyle(OverlayRoot::Scaling::PixelPerfect);
    root->SetCamera(GameObject::Create("Camera", object.get())->AddComponent<UICamera>());
    root->Refresh();
    // A 4 x 4 frame: a red border one pixel wide around a green middle; beside it a 2 x 1
    // frame of blue and yellow.
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->Texture = std::make_shared<Texture2D>(6, 4, TextureFormat::RGBA32, false);
    atlas->Texture->SetFilterMode(FilterMode::Point);
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 4; ++x)
            atlas->Texture->SetPixel(x, y, x == 0 || y == 0 || x == 3 || y == 3 ? Vec4(1, 0, 0, 1) : Vec4(0, 1, 0, 1));
    atlas->Texture->SetPixel(4, 0, {0, 0, 1, 1});
    atlas->Texture->SetPixel(5, 0, {1, 1, 0, 1});
    atlas->Sprites["box"] = {0, 0, 4, 4, 1, 1, 1, 1};
    atlas->Sprites["stripe"] = {4, 0, 2, 1};
    auto sprite = [&](const char* name, const char* frame, Sprite::Type type, Vec2 at, Vec2 size) {
        auto made = GameObject::Create(name, object.get())->AddComponent<Sprite>();
        made->GetTransform().SetLocalPosition(Vec3(at, 0));
        made->SetSize(size.x, size.y);
        made->SetAtlas(atlas);
        made->SetSpriteName(frame);
        made->SetType(type);
        return made;
    };
    // Left: sliced 100 x 100 at (-200, 0); middle: simple 100 x 100; right: tiled 20 x 10.
    sprite("Sliced", "box", Sprite::Type::Sliced, {-200, 0}, {100, 100});
    sprite("Simple", "box", Sprite::Type::Simple, {0, 0}, {100, 100});
    sprite("Tiled", "stripe", Sprite::Type::Tiled, {200, 0}, {20, 10});
    Frame();
    Keep(*shot, "overlay-sliced-and-tiled");

    const Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, yellow{255, 255, 0, 255};
    struct Probe {
        int32_t X, Y;
        Rgba Expected;
        const char* What;
    } probes[] = {
        // The sliced box: a border one pixel wide, green right inside it.
        {320 - 200 - 50, 200, red, "the sliced box's left border, at its frame size"},
        {320 - 200 - 47, 200, green, "the sliced box's middle two pixels in"},
        {320 - 200 + 47, 200, green, "... and two pixels from its right edge"},
        {320 - 200, 200 - 50, red, "its top border"},
        // The simple box: its border stretched to a quarter of its size.
        {320 - 40, 200, red, "the simple box's border, stretched"},
        {320, 200, green, "the simple box's middle"},
        // The tiled stripe, 20 wide: its 2-pixel frame ten times, blue then yellow.
        {320 + 190, 200, blue, "the first tile's blue"},
        {320 + 191, 200, yellow, "the first tile's yellow"},
        {320 + 208, 200, blue, "the last tile's blue"},
        {320 + 209, 200, yellow, "the last tile's yellow"},
    };
    for (const Probe& probe : probes) ExpectNear(probe.Expected, At(*shot, probe.X, probe.Y), 2, probe.What);
}

// A small overlay of its own: one root, two panels, textures and a sprite of 1-pixel colours.
TEST_F(OverlayDrawTest, PanelsAndWidgetsDrawByDepthCutToTheirClipRegions) {
    auto object = GameObject::Create("Root");
    objects.push_back(object);
    auto root = object->AddComponent<OverlayRoot>();
    root->SetStyle(OverlayRoot::Scaling::PixelPerfect);
    root->SetCamera(GameObject::Create("Camera", object.get())->AddComponent<UICamera>());
    root->Refresh();
    auto solid = [](const Vec4& color) {
        auto texture = std::make_shared<Texture2D>(1, 1, TextureFormat::RGBA32, false);
        texture->SetPixel(0, 0, color);
        return texture;
    };
    auto panel = [&](const char* name, int32_t depth) {
        auto child = GameObject::Create(name, object.get());
        child->AddComponent<ClipPanel>()->SetDepth(depth);
        return child;
    };
    auto texture = [&](GameObject& parent, Vec2 at, Vec2 size, const Vec4& color, int32_t depth) {
        auto child = GameObject::Create("Texture", &parent);
        child->GetTransform().SetLocalPosition(Vec3(at, 0));
        auto widget = child->AddComponent<UITexture>();
        widget->SetSize(size.x, size.y);
        widget->SetMainTexture(solid(color));
        widget->SetDepth(depth);
        return widget;
    };
    // Made first but deeper: drawn over the lower panel's widgets.
    auto upper = panel("Upper", 5);
    auto lower = panel("Lower", 1);
    texture(*lower, {-160, 0}, {200, 200}, {1, 0, 0, 1}, 3);   // red, over blue in its panel
    texture(*lower, {-100, 0}, {200, 200}, {0, 0, 1, 1}, 0);   // blue
    texture(*upper, {-40, 0}, {100, 100}, {0, 1, 0, 1}, 0);    // green, over both
    // A clipping panel shows only its region: the left half of a yellow box.
    auto clipped = panel("Clipped", 6);
    clipped->GetComponent<ClipPanel>()->SetClipping(true);
    clipped->GetComponent<ClipPanel>()->SetClipRegion({150, 0, 100, 200});
    texture(*clipped, {200, 0}, {200, 100}, {1, 1, 0, 1}, 0);
    // A sprite shows its frame only: the atlas's right pixel, magenta.
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->Texture = std::make_shared<Texture2D>(2, 1, TextureFormat::RGBA32, false);
    atlas->Texture->SetPixel(0, 0, {0, 1, 1, 1});
    atlas->Texture->SetPixel(1, 0, {1, 0, 1, 1});
    atlas->Texture->SetFilterMode(FilterMode::Point);
    atlas->Sprites["right"] = {1, 0, 1, 1};
    auto sprite = GameObject::Create("Sprite", lower.get())->AddComponent<Sprite>();
    sprite->GetTransform().SetLocalPosition({0, -150, 0});
    sprite->SetSize(60, 40);
    sprite->SetAtlas(atlas);
    sprite->SetSpriteName("right");
    Frame();
    Keep(*shot, "overlay-depths-and-clips");

    // Screen pixels from the top-left: the root's origin is the screen's centre (320, 200).
    struct Probe {
        int32_t X, Y;
        Rgba Expected;
        const char* What;
    } probes[] = {
        {320 - 230, 200, {255, 0, 0, 255}, "red alone"},
        {320 - 80, 200 + 80, {255, 0, 0, 255}, "red over blue: its widget is deeper"},
        {320 - 40, 200, {0, 255, 0, 255}, "green over red and blue: its panel is deeper"},
        {320 - 30, 200 - 80, {0, 0, 255, 255}, "blue alone"},
        {320 + 180, 200, {255, 255, 0, 255}, "yellow inside the clip region"},
        {320 + 250, 200, {0, 0, 0, 255}, "yellow cut off outside it"},
        {320, 200 + 150, {255, 0, 255, 255}, "the sprite's frame"},
    };
    for (const Probe& probe : probes) ExpectNear(probe.Expected, At(*shot, probe.X, probe.Y), 2, probe.What);
}

// A counter's number lies on the table, read from above: the camera looks straight down with
// the table's +z up the screen. An "L" shows whether the glyphs stand upright and unmirrored.
TEST_F(OverlayDrawTest, ATextInTheSceneIsReadFromAboveUprightAndUnmirrored) {
    auto eye = GameObject::Create("camera");
    objects.push_back(eye);
    eye->GetTransform().SetPosition({0, 10, 0});
    eye->GetTransform().SetEulerAngles({90, 0, 0});
    auto camera = eye->AddComponent<Camera>();
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor({0, 0, 0, 1});
    auto object = GameObject::Create("counter label");
    objects.push_back(object);
    object->GetTransform().SetEulerAngles({90, 0, 0});
    auto label = object->AddComponent<WorldTextLabel>();
    label->SetText("L");
    label->SetFontSize(256);
    label->SetCentered(true);
    label->SetColor({1, 1, 0, 1});
    Frame();
    Keep(*shot, "world-text");

    // The box around the label's yellow pixels, then where in it the strokes lie.
    int32_t left = Width, right = -1, top = Height, bottom = -1;
    auto yellow = [&](int32_t x, int32_t y) {
        const Rgba p = At(*shot, x, y);
        return p.r > 200 && p.g > 200 && p.b < 60;
    };
    for (int32_t y = 0; y < Height; ++y)
        for (int32_t x = 0; x < Width; ++x)
            if (yellow(x, y)) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    ASSERT_GT(right - left, 10) << "the label is drawn";
    ASSERT_GT(bottom - top, 20);
    // Centred on its object: across, and its line (which reaches below the L's foot) upwards.
    EXPECT_NEAR(Width / 2, (left + right) / 2, Width / 20);
    EXPECT_LT(top, Height / 2);
    const int32_t width = right - left;
    EXPECT_TRUE(yellow(left + 2, top + 2)) << "the stem at the top left";
    EXPECT_FALSE(yellow(right - 2, top + 2)) << "nothing at the top right";
    EXPECT_TRUE(yellow(right - 2, bottom - 2)) << "the foot at the bottom right";
    EXPECT_TRUE(yellow(left + width / 2, bottom - 2)) << "the foot along the bottom";
}

}  // namespace
}  // namespace cv
