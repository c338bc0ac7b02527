// The element popups over the table: the detailed view of an element and the counter editors
// (the numeric counter's and the picture counter's), from their built-in templates, on an
// element of the model. The detailed view: the keys and buttons that close it wherever the
// pointer is, its fit to the screen and its turn.
// The counter editors: Steps by buttons, keys and the
// wheel, the labels, the keys and clicks that apply and close, the value written through the
// counter's value command on every close, the camera lock, the picture's scale, and the
// picture counter's wrapping and slides.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/input/IInputDispatcher.h"
#include "core/screen/ScreenManager.h"
#include "engine/content/Texture2D.h"
#include "engine/input/ScriptedInput.h"
#include "engine/overlay/Button.h"
#include "engine/overlay/Label.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "model/elements/Card.h"
#include "model/elements/Counter.h"
#include "model/elements/PictureCounter.h"
#include "scene/elements/SceneElement.h"
#include "service/records/ManifestInfo.h"
#include "ui/OverlayFixture.h"
#include "ui/hand/CounterPanelMediator.h"
#include "ui/hand/ElementDetailMediator.h"
#include "ui/hand/ElementPopupTemplates.h"
#include "ui/hand/PictureCounterPanelMediator.h"

namespace cv::test {
namespace {

const Vec2 Centre{960, 540};

// Counters that record the values their value command is given.
class RecordingCounter : public Counter {
public:
    void SetValue(int32_t value) override { Written.push_back(value); }
    std::vector<int32_t> Written;
};
class RecordingPictureCounter : public PictureCounter {
public:
    void SetValue(int32_t value) override { Written.push_back(value); }
    std::vector<int32_t> Written;
};

class AnyClip : public IAudioClipSource {
public:
    std::shared_ptr<SoundClip> FindClip(const std::string& name) override {
        return std::make_shared<SoundClip>(SoundClip{name, 1, nullptr});
    }
};

std::shared_ptr<ManifestInfo> Manifest(int32_t spriteWidth, int32_t spriteHeight, float boundingHeight, int32_t atlases = 1) {
    auto manifest = std::make_shared<ManifestInfo>();
    manifest->ElementName = "Score";
    manifest->CounterFontSize = 0.25f;  // exact in binary: ceil sees no rounding error
    manifest->BoundingBox = std::make_shared<Vector3>(1, boundingHeight, 0.1f);
    auto& list = manifest->Atlases.emplace();
    for (int32_t i = 0; i < atlases; ++i) {
        AtlasInfo atlas;
        atlas.Resource = std::make_shared<ResourceInfo>();
        atlas.Resource->Id = "atlas" + std::to_string(i);
        Rectangle sprite;
        sprite.Width = spriteWidth;
        sprite.Height = spriteHeight;
        atlas.Sprites.push_back(sprite);
        list.push_back(atlas);
    }
    return manifest;
}

class CounterEditorsTest : public OverlayFixture {
protected:
    void SetUp() override {
        OverlayFixture::SetUp();
        ElementPopupTemplates::Register();
        ElementPopupTemplates::AddTo(*storage);
        audio->Backend = backend;
        audio->Clips = std::make_shared<AnyClip>();
        audio->Initialize();
        injector.BindValue<IAudioManager>(audio);
        injector.BindValue(screens);
        mediators.Bind<CounterPanelView, CounterPanelMediator>();
        mediators.Bind<PictureCounterPanelView, PictureCounterPanelMediator>();
        mediators.Bind<ElementDetailView, ElementDetailMediator>();
    }
    void TearDown() override {
        audio->Dispose();
        OverlayFixture::TearDown();
    }

    std::shared_ptr<RecordingCounter> NumericCounter(int32_t value, std::shared_ptr<ManifestInfo> manifest = Manifest(200, 400, 2)) {
        auto counter = std::make_shared<RecordingCounter>();
        counter->SetManifest(std::move(manifest));
        counter->CounterState()->SetCounterValue(value);
        return counter;
    }
    // Slides "s0" ... of the given count, slide i drawn from atlas i.
    std::shared_ptr<RecordingPictureCounter> Pictures(int32_t slides, int32_t index) {
        auto manifest = Manifest(300, 300, 2, slides);
        manifest->ElementType = GameElementType::PictureCounters;
        manifest->PictureCounterInfo = std::make_shared<PictureCounterInfo>();
        for (int32_t i = 0; i < slides; ++i) manifest->PictureCounterInfo->Slides.push_back({"s" + std::to_string(i), i, i});
        auto counter = std::make_shared<RecordingPictureCounter>();
        counter->SetManifest(manifest);
        counter->CounterState()->SetCounterValue(index);
        return counter;
    }

    // The element's scene object, named "Score"; without a view of its own it stays inactive,
    // which the popups do not mind.
    static std::shared_ptr<SceneElement> OnTable(std::shared_ptr<Element> element) {
        if (!element) return nullptr;
        auto sceneElement = GameObject::Create("Score")->AddComponent<SceneElement>();
        sceneElement->InitElement(std::move(element), nullptr);
        return sceneElement;
    }
    std::shared_ptr<ElementDetailView> OpenDetail(std::shared_ptr<Element> element, int32_t face = 0) {
        auto view = manager->Show<ElementDetailView>(GUIElements::ElementDetail, ShowMethod::ModalNoVisualization,
                                                     RenderCamera::PixelPerfect);
        EXPECT_TRUE(view);
        if (!view) return nullptr;
        scene->Detail = true;
        view->Init(resources, input, face, OnTable(std::move(element)), picture, mesh, Vec3(1, 2, 0.1f));
        return view;
    }
    static std::shared_ptr<Card> ACard(std::shared_ptr<ManifestInfo> manifest) {
        auto card = std::make_shared<Card>();
        card->SetManifest(std::move(manifest));
        return card;
    }
    template <class V>
    std::shared_ptr<V> Open(GUIElements gui, std::shared_ptr<Element> element, int32_t face = 0) {
        auto view = manager->Show<V>(gui, ShowMethod::ModalVisualization, RenderCamera::PixelPerfect);
        EXPECT_TRUE(view);
        if (!view) return nullptr;
        scene->Detail = true;
        view->Init(resources, input, face, OnTable(std::move(element)), picture, mesh, Vec3(1, 2, 0.1f));
        view->PlayValueChangeSoundSignal.AddListener([this](SystemSounds sound) { sounds.push_back(EnumName(sound)); });
        return view;
    }
    std::shared_ptr<CounterPanelView> OpenCounter(std::shared_ptr<Element> element, int32_t face = 0) {
        return Open<CounterPanelView>(GUIElements::MobileCounterPanel, std::move(element), face);
    }
    std::shared_ptr<PictureCounterPanelView> OpenPictures(std::shared_ptr<Element> element) {
        return Open<PictureCounterPanelView>(GUIElements::MobilePictureCounterPanel, std::move(element));
    }
    void Wheel(float delta) { input->Dispatcher().OnMouseScrollDiscrete().Dispatch(delta); }
    void Hold(KeyCode key, bool down) {
        if (down) scripted.KeyDown(key);
        else scripted.KeyUp(key);
        Frame();
    }
    void MoveTo(Vec2 at) {
        scripted.MoveMouse(at);
        Frame();
    }
    void Tap(KeyCode key) {
        scripted.KeyDown(key).NextFrame().KeyUp(key);
        Frame();
        Frame();
    }
    void Press() {
        scripted.MouseDown().NextFrame().MouseUp();
        Frame();
        Frame();
    }
    static std::string Text(const std::weak_ptr<Label>& label) { return label.lock()->Text(); }
    int Played(const std::string& name) const {
        int n = 0;
        for (const auto& line : backend->Lines()) n += line.find("one-shot " + name + " ") != std::string::npos;
        return n;
    }
    static void Click(const std::weak_ptr<Button>& button) { button.lock()->OnClick(); }

    ScriptedInput scripted;
    std::shared_ptr<ScreenManager> screens = std::make_shared<ScreenManager>(std::make_shared<ScreenResolutionChangedSignal>());
    std::shared_ptr<Texture2D> picture = std::make_shared<Texture2D>(4, 4);
    std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>("counter");
    std::vector<std::string> sounds;
};

// The steps of the numeric editor: buttons of 1, 10 and 100 (ten times with Shift), the wheel
// rounded up, all within -9999 to 9999, and the change against the value at opening.
TEST_F(CounterEditorsTest, TheCounterEditorStepsWithinItsRange) {
    using Steps = std::function<void(CounterPanelView&)>;
    struct Case {
        const char* Name;
        int32_t Start;
        bool Shift;
        Steps Run;
        int32_t Value;
        std::string Diff;
        std::vector<std::string> Sounds;
    };
    const Case cases[] = {
        {"9990 +100", 9990, false, [](CounterPanelView& v) { Click(v.Plus100Btn); }, 9999, "+9", {"counter_up"}},
        {"Shift -1", 0, true, [](CounterPanelView& v) { Click(v.MinusBtn); }, -10, "-10", {"counter_down"}},
        {"5 to 3", 5, false, [](CounterPanelView& v) { Click(v.MinusBtn), Click(v.MinusBtn); }, 3, "-2",
         {"counter_down", "counter_down"}},
        {"5 to 7", 5, false, [](CounterPanelView& v) { Click(v.PlusBtn), Click(v.PlusBtn); }, 7, "+2", {"counter_up", "counter_up"}},
        {"5 and back", 5, false, [](CounterPanelView& v) { Click(v.Plus10Btn), Click(v.Minus10Btn); }, 5, "0",
         {"counter_up", "counter_down"}},
        {"-9990 -100", -9990, false, [](CounterPanelView& v) { Click(v.Minus100Btn); }, -9999, "-9", {"counter_down"}},
        {"wheel 0.4", 0, false, [this](CounterPanelView&) { Wheel(0.4f); }, 1, "+1", {"counter_up"}},
        {"wheel -2.5", 0, false, [this](CounterPanelView&) { Wheel(-2.5f); }, -2, "-2", {"counter_down"}},
        {"wheel 0.4 with Shift", 0, true, [this](CounterPanelView&) { Wheel(0.4f); }, 10, "+10", {"counter_up"}},
        {"wheel beyond the integers", 0, true, [this](CounterPanelView&) { Wheel(1e12f); }, 9999, "+9999", {"counter_up"}},
        {"wheel not a number", 0, false, [this](CounterPanelView&) { Wheel(std::nanf("")); }, 0, "0", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        sounds.clear();
        auto view = OpenCounter(NumericCounter(c.Start));
        ASSERT_TRUE(view);
        if (c.Shift) Hold(KeyCode::LeftShift, true);
        c.Run(*view);
        if (c.Shift) Hold(KeyCode::LeftShift, false);
        EXPECT_EQ(c.Value, view->CurrentValue);
        EXPECT_EQ(c.Start, view->StartValue);
        EXPECT_EQ(std::to_string(c.Value), Text(view->CurrentValueLabel));
        EXPECT_EQ(c.Diff, Text(view->DiffLabel));
        EXPECT_EQ(c.Sounds, sounds);
        view->ApplyAndClose();
        Frame();
    }
    EXPECT_LT(0, Played("counter_up"));  // the mediator plays what the view asks for
}

// Space applies wherever the pointer is; the left button only over the background; plus or
// equals and minus step over the background only; a click on a button steps. Every close
// writes the value, clears the detail flag and gives the camera back.
TEST_F(CounterEditorsTest, KeysAndClicksOverTheBackground) {
    const Vec2 overPlus = Centre + Vec2(120, -760 / 2 + 70);
    struct Case {
        const char* Name;
        Vec2 At;
        std::function<void()> Act;
        int32_t Value;
        bool Closed;
    };
    const Case cases[] = {
        {"Space over a button", overPlus, [this] { Tap(KeyCode::Space); }, 5, true},
        {"left button over the background", Centre, [this] { Press(); }, 5, true},
        {"left button over a button", overPlus, [this] { Press(); }, 6, false},
        {"equals over the background", Centre, [this] { Tap(KeyCode::Equals); }, 6, false},
        {"keypad plus over the background", Centre, [this] { Tap(KeyCode::KeypadPlus); }, 6, false},
        {"minus over the background", Centre, [this] { Tap(KeyCode::Minus); }, 4, false},
        {"keypad minus over the background", Centre, [this] { Tap(KeyCode::KeypadMinus); }, 4, false},
        {"equals over a button", overPlus, [this] { Tap(KeyCode::Equals); }, 5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto counter = NumericCounter(5);
        auto view = OpenCounter(counter);
        ASSERT_TRUE(view);
        auto window = view->GetGameObject()->shared_from_this();
        EXPECT_EQ(1, scene->Locks);
        MoveTo(c.At);
        c.Act();
        EXPECT_EQ(c.Value, view->CurrentValue);
        EXPECT_EQ(c.Closed, window->IsDestroyed());
        EXPECT_EQ(c.Closed ? std::vector<int32_t>{c.Value} : std::vector<int32_t>{}, counter->Written);
        EXPECT_EQ(!c.Closed, scene->Detail);
        if (!c.Closed) {
            view->ApplyAndClose();
            Frame();
        }
        EXPECT_EQ(0, scene->Locks);
        EXPECT_FALSE(scene->Detail);
        // The wheel of the input manager no longer reaches a closed editor.
        Wheel(1);
    }
}

TEST_F(CounterEditorsTest, AnUnchangedCloseStillSendsTheValueThroughTheCounterCommand) {
    auto counter = NumericCounter(7);
    auto view = OpenCounter(counter);
    view->ApplyAndClose();
    view->ApplyAndClose();
    EXPECT_EQ(std::vector<int32_t>{7}, counter->Written);
}

// An editor without a counter of its kind logs, stays empty and writes nothing on close; a
// window destroyed without a close gives the camera back too.
TEST_F(CounterEditorsTest, AnEditorWithoutItsKindOfCounterWritesNothing) {
    struct Case {
        const char* Name;
        std::shared_ptr<cv::Element> Given;
        bool Picture;
        std::string Error;
    };
    auto card = std::make_shared<Card>();
    card->SetManifest(Manifest(10, 10, 1));
    auto numericOfPictureKind = NumericCounter(2);
    numericOfPictureKind->Manifest()->ElementType = GameElementType::PictureCounters;
    const Case cases[] = {
        {"a card", card, false, "Element Score is not a counter!"},
        {"a picture counter", Pictures(4, 0), false, "Element Score is not a counter!"},
        {"none", nullptr, false, "Element  is not a counter!"},
        {"a numeric counter", NumericCounter(3), true, "Element Score is not a picture counter!"},
        {"a picture counter's kind of another class", numericOfPictureKind, true,
         "Picture counter Score has no correct domain element!"},
        {"no picture counter", nullptr, true, "Element  is not a picture counter!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        log->Clear();
        std::shared_ptr<CounterEditorView> view;
        if (c.Picture) view = OpenPictures(c.Given);
        else view = OpenCounter(c.Given);
        ASSERT_TRUE(view);
        EXPECT_TRUE(log->Contains(LogLevel::Error, c.Error));
        EXPECT_FALSE(view->ValueTarget());
        Wheel(1);
        view->ApplyAndClose();
        Frame();
        EXPECT_FALSE(scene->Detail);
    }
    EXPECT_TRUE(Pictures(4, 0)->Written.empty());

    auto view = OpenCounter(NumericCounter(1));
    EXPECT_EQ(1, scene->Locks);
    Scene::Current().Destroy(view->GetGameObject());
    Frame();
    EXPECT_EQ(0, scene->Locks);
}

// The value's font follows the picture's scale, which guards its zero sizes; the picture is
// drawn with the preview shader, turned for a face other than 0, and refitted when the
// screen's size changes.
TEST_F(CounterEditorsTest, ThePictureScaleAndTheValuesFont) {
    struct Case {
        const char* Name;
        std::shared_ptr<ManifestInfo> Manifest;
        float Scale;
        int32_t Font;
        bool Warned;
    };
    auto withoutSprite = Manifest(200, 400, 2);
    withoutSprite->Atlases->front().Sprites.clear();
    auto withoutAtlases = Manifest(200, 400, 2);
    withoutAtlases->Atlases.reset();
    const Case cases[] = {
        {"fitted", Manifest(200, 400, 2), 2, 50, false},
        {"taller than three quarters of the root", Manifest(200, 1000, 4), 810.0f / 4 / 100, 51, false},
        {"a sprite without height", Manifest(200, 0, 2), 1, 25, true},
        {"a bounding box without height", Manifest(200, 400, 0), 1, 25, true},
        {"an atlas without sprites", withoutSprite, 1, 25, true},
        {"no atlases", withoutAtlases, 1, 25, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        log->Clear();
        auto view = OpenCounter(NumericCounter(0, c.Manifest));
        EXPECT_FLOAT_EQ(c.Scale, view->LabelScale());
        EXPECT_EQ(c.Font, view->CurrentValueLabel.lock()->FontSize());
        EXPECT_EQ(c.Warned, log->Contains(LogLevel::Warn, "to fit its value to: scale 1"));
        view->ApplyAndClose();
        Frame();
    }

    auto view = OpenCounter(NumericCounter(0, Manifest(200, 1000, 4)), 1);
    auto renderer = view->MeshRenderer.lock();
    EXPECT_EQ(ElementViewBase::PreviewShader, renderer->SharedMaterial()->ShaderName());
    EXPECT_EQ(picture, renderer->SharedMaterial()->MainTexture());
    EXPECT_EQ(mesh, view->MeshFilter.lock()->SharedMesh());
    EXPECT_TRUE(Approximately(Vec3(0, 180, 0), renderer->GetTransform().EulerAngles()));
    EXPECT_FLOAT_EQ(810, view->ElementArea.lock()->Height());
    overlay.PerfectRoot->SetMinimumHeight(800);
    overlay.PerfectRoot->SetMaximumHeight(800);
    overlay.PerfectRoot->Refresh();
    screens->ResolutionChanged().Dispatch(Vec2(1920, 1080));
    EXPECT_FLOAT_EQ(600, view->ElementArea.lock()->Height());
}

// The picture editor wraps after the last slide and before the first, with a true modulo for a
// wheel step larger than the slides, and writes the slide it shows; there is no Shift factor.
TEST_F(CounterEditorsTest, ThePictureEditorWrapsAroundItsSlides) {
    struct Case {
        const char* Name;
        int32_t Start;
        bool Shift;
        std::function<void(PictureCounterPanelView&)> Run;
        int32_t Slide;
    };
    const Case cases[] = {
        {"3 and next", 3, false, [](PictureCounterPanelView& v) { Click(v.PlusBtn); }, 0},
        {"0 and previous", 0, false, [](PictureCounterPanelView& v) { Click(v.MinusBtn); }, 3},
        {"Shift and next", 1, true, [](PictureCounterPanelView& v) { Click(v.PlusBtn); }, 2},
        {"wheel 0.4", 0, false, [this](PictureCounterPanelView&) { Wheel(0.4f); }, 1},
        {"wheel 9", 0, false, [this](PictureCounterPanelView&) { Wheel(9); }, 1},
        {"wheel -9", 2, false, [this](PictureCounterPanelView&) { Wheel(-9); }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto counter = Pictures(4, c.Start);
        for (int32_t i = 0; i < 4; ++i) storage->Add("atlas" + std::to_string(i), std::make_shared<Texture2D>(2, 2), false);
        auto view = OpenPictures(counter);
        ASSERT_TRUE(view);
        EXPECT_EQ(3, view->MaxValue());
        if (c.Shift) Hold(KeyCode::LeftShift, true);
        c.Run(*view);
        if (c.Shift) Hold(KeyCode::LeftShift, false);
        EXPECT_EQ(c.Slide, view->CurrentValue);
        EXPECT_EQ("s" + std::to_string(c.Slide), Text(view->CurrentValueLabel));
        EXPECT_EQ(storage->Get("atlas" + std::to_string(c.Slide)), view->MeshRenderer.lock()->SharedMaterial()->MainTexture());
        view->ApplyAndClose();
        EXPECT_EQ(std::vector<int32_t>{c.Slide}, counter->Written);
        Frame();
    }
}

// A slide whose atlas is missing keeps the picture; a counter without slides ignores buttons,
// keys and the wheel and writes nothing.
TEST_F(CounterEditorsTest, SlidesWithoutPicturesAndACounterWithoutSlides) {
    auto counter = Pictures(2, 0);
    counter->Manifest()->PictureCounterInfo->Slides[1].Order = 7;
    auto view = OpenPictures(counter);
    Click(view->PlusBtn);
    EXPECT_EQ("s1", Text(view->CurrentValueLabel));
    EXPECT_EQ(picture, view->MeshRenderer.lock()->SharedMaterial()->MainTexture());
    view->ApplyAndClose();
    Frame();

    auto empty = Pictures(0, 0);
    sounds.clear();
    auto none = OpenPictures(empty);
    MoveTo(Centre);
    Click(none->PlusBtn);
    Click(none->MinusBtn);
    Tap(KeyCode::Equals);
    Wheel(3);
    EXPECT_EQ(0, none->CurrentValue);
    EXPECT_TRUE(sounds.empty());
    none->ApplyAndClose();
    EXPECT_TRUE(empty->Written.empty());
}

// Space and either mouse button close the detailed view wherever the pointer is, and clear the
// scene's detail flag; other keys leave it open.
TEST_F(CounterEditorsTest, TheDetailedViewClosesOnSpaceOrEitherButtonAnywhere) {
    struct Case {
        const char* Name;
        std::function<void()> Act;
        bool Closed;
    };
    const Case cases[] = {
        {"Space", [this] { Tap(KeyCode::Space); }, true},
        {"left button", [this] { Press(); }, true},
        {"right button", [this] { Tap(KeyCode::Mouse1); }, true},
        {"another key", [this] { Tap(KeyCode::Minus); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto view = OpenDetail(ACard(Manifest(200, 400, 2)));
        ASSERT_TRUE(view);
        auto window = view->GetGameObject()->shared_from_this();
        MoveTo(Vec2(5, 5));  // far outside the window
        c.Act();
        EXPECT_EQ(c.Closed, window->IsDestroyed());
        EXPECT_EQ(!c.Closed, scene->Detail);
        if (!c.Closed) {
            view->CloseSignal.Dispatch();
            Frame();
            EXPECT_TRUE(window->IsDestroyed());
            EXPECT_FALSE(scene->Detail);
        }
    }
}

// The model is drawn with the preview shader, turned about the vertical axis for a face other
// than 0, fitted to the pixel-perfect root and refitted when the screen's size changes; an
// element without a manifest keeps the template's scale. The loading stub shows on request.
TEST_F(CounterEditorsTest, TheDetailedViewFitsTurnsAndRefitsItsModel) {
    for (int32_t face : {0, 1}) {
        SCOPED_TRACE(face);
        auto view = OpenDetail(ACard(Manifest(200, 400, 2)), face);
        ASSERT_TRUE(view);
        auto renderer = view->MeshRenderer.lock();
        EXPECT_EQ(ElementViewBase::PreviewShader, renderer->SharedMaterial()->ShaderName());
        EXPECT_EQ(picture, renderer->SharedMaterial()->MainTexture());
        EXPECT_EQ(mesh, view->MeshFilter.lock()->SharedMesh());
        EXPECT_TRUE(Approximately(face ? Vec3(0, 180, 0) : Vec3(0), renderer->GetTransform().EulerAngles()));
        view->CloseSignal.Dispatch();
        Frame();
    }

    // A picture taller than the root at any fit: the zoom follows the root's height.
    auto view = OpenDetail(ACard(Manifest(200, 4000, 2)));
    auto model = view->MeshRenderer.lock()->GetGameObject()->shared_from_this();
    const float before = model->GetTransform().LocalScale().x;
    EXPECT_LT(0, before);
    EXPECT_FLOAT_EQ(1, model->GetTransform().LocalScale().z);
    const float rootHeight = overlay.PerfectRoot->Height();
    overlay.PerfectRoot->SetMinimumHeight(800);
    overlay.PerfectRoot->SetMaximumHeight(800);
    overlay.PerfectRoot->Refresh();
    screens->ResolutionChanged().Dispatch(Vec2(1920, 1080));
    EXPECT_FLOAT_EQ(before * 800 / rootHeight, model->GetTransform().LocalScale().x);
    EXPECT_FLOAT_EQ(model->GetTransform().LocalScale().x, model->GetTransform().LocalScale().y);

    EXPECT_FALSE(view->LoadingStub.lock()->ActiveSelf());
    view->ShowLoading(true);
    EXPECT_TRUE(view->LoadingStub.lock()->ActiveSelf());
    view->ShowLoading(false);
    EXPECT_FALSE(view->LoadingStub.lock()->ActiveSelf());
    view->CloseSignal.Dispatch();
    Frame();

    log->Clear();
    auto bare = OpenDetail(std::make_shared<Card>());
    ASSERT_TRUE(bare);
    EXPECT_TRUE(log->Contains(LogLevel::Warn, "has no manifest to fit its detail to"));
    EXPECT_FLOAT_EQ(1, bare->MeshRenderer.lock()->GetTransform().LocalScale().x);
}

}  // namespace
}  // namespace cv::test
