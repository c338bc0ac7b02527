// Counters and picture counters: the number's label, the change while the player acts on a
// counter, and the slide a picture counter shows.
#include <gtest/gtest.h>

#include <locale>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Texture2D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldTextLabel.h"
#include "model/elements/Counter.h"
#include "model/elements/PictureCounter.h"
#include "scene/ElementTestSupport.h"
#include "scene/elements/CounterView.h"
#include "scene/elements/PictureCounterView.h"
#include "scene/elements/SceneCounter.h"
#include "scene/elements/ScenePictureCounter.h"

namespace cv {
namespace {

using test::FlatManifest;

// A language that groups every digit with a dot.
class DottedDigits : public std::numpunct<char> {
protected:
    char do_thousands_sep() const override { return '.'; }
    // Group sizes are character codes, not digits: a group of one that repeats, so a stream in
    // this locale would write 1234 as 1.2.3.4.
    std::string do_grouping() const override { return "\1"; }
};

class SceneCounterTest : public test::ElementFixture {
protected:
    // A counter object as its template makes it: the element with a label child.
    SceneCounter* Counter(float fontSize, int32_t value = 0, int32_t id = 1) {
        auto manifest = FlatManifest(GameElementType::Counters);
        manifest->CounterFontSize = fontSize;
        auto domain = DomainElement<cv::Counter>(manifest, id);
        // Set before InitElement, so the label has to pick up the starting value from the model
        // without a later change.
        domain->CounterState()->SetCounterValue(value);
        auto object = test::ElementObject<SceneCounter, CounterView>("counter");
        GameObject::Create("label", object.get())->AddComponent<WorldTextLabel>();
        // The list keeps the object alive after this function returns; the caller gets only a
        // plain pointer into it.
        objects.push_back(object);
        auto* counter = object->GetComponent<SceneCounter>().get();
        // EXPECT, not ASSERT, because ASSERT can only be used in functions that return void.
        EXPECT_TRUE(counter->InitElement(domain, gameScene.get()));
        return counter;
    }
    static WorldTextLabel& Label(SceneCounter& counter) {
        return *counter.View()->Label();
    }
    // A picture counter of four slides, each with a picture of its own.
    ScenePictureCounter* PictureCounter(int32_t value = 0) {
        auto manifest = FlatManifest(GameElementType::PictureCounters);
        std::vector<AtlasInfo> atlases;
        manifest->PictureCounterInfo = std::make_shared<PictureCounterInfo>();
        for (int32_t i = 0; i < 4; ++i) {
            const std::string id = "slide" + std::to_string(i);
            // Each slide gets its own texture object, so comparing pointers is enough to tell
            // which slide is shown.
            storage->Add(id, std::make_shared<Texture2D>(4, 4), false);
            atlases.push_back(test::Atlas(id, {test::Sprite(0, 0, 4, 4)}, 4, 4));
            SlideInfo slide;
            slide.Order = i;
            manifest->PictureCounterInfo->Slides.push_back(slide);
        }
        manifest->Atlases = atlases;
        auto domain = DomainElement<cv::PictureCounter>(manifest, 5);
        domain->CounterState()->SetCounterValue(value);
        return Build<ScenePictureCounter, PictureCounterView>(domain);
    }
    std::shared_ptr<Texture2D> Shown(ScenePictureCounter& counter) {
        return counter.View()->Renderer()->SharedMaterial()->MainTexture();
    }
    // Looks up the texture under the id that PictureCounter stored it with, so slides 0 to 3 exist
    // only after that call.
    std::shared_ptr<Texture2D> Slide(int32_t i) { return storage->Get<Texture2D>("slide" + std::to_string(i)); }
};

TEST_F(SceneCounterTest, TheLabelTakesTheFontSizeAndScalesUpPastTwoHundredFiftySix) {
    struct Case {
        float FontSize;
        int32_t Points;
        Vec3 Scale;
    };
    // Points are the font size times 100, capped at 256, and the scale makes up the rest: size 4
    // would be 400 points, so it takes 256 and a scale of 400 / 256 = 1.5625 in x and y.
    const Case cases[] = {{1.5f, 150, Vec3(1)}, {2.56f, 256, Vec3(1)}, {4, 256, Vec3(1.5625f, 1.5625f, 1)}, {0, 0, Vec3(1)}};
    int32_t id = 1;
    for (const auto& c : cases) {
        // Each case builds another counter in the same test, so each needs an id of its own.
        auto& label = Label(*Counter(c.FontSize, 3, id++));
        EXPECT_EQ(label.FontSize(), c.Points) << c.FontSize;
        EXPECT_TRUE(Approximately(label.GetTransform().LocalScale(), c.Scale)) << c.FontSize;
        EXPECT_TRUE(label.ResizeFreely() && label.Centered() && label.Outline());
        EXPECT_FALSE(label.Gradient() || label.KeepCrispWhenShrunk());
        EXPECT_EQ(label.Text(), "3") << "the model's value";
    }
}

// The delta is measured from the value at InitDelta, not from the last change: starting at 7, a
// value of 4 gives -3, and the model's later 10 gives +3 rather than +6.
TEST_F(SceneCounterTest, AChangeWhileThePlayerActsIsKeptUntilDeselection) {
    auto* counter = Counter(1, 7);
    counter->InitDelta();
    counter->SetValue(4);
    EXPECT_EQ(counter->Value(), 4);
    EXPECT_EQ(counter->ValueDelta(), -3);
    EXPECT_EQ(Label(*counter).Text(), "4");
    EXPECT_TRUE(log->Contains(LogLevel::Debug, "COUNTER VALUE DELTA: -3"));
    // Another player's change counts as well.
    static_cast<cv::Counter&>(*counter->DomainElement()).CounterState()->SetCounterValue(10);
    counter->SyncValueFromModel(false);
    EXPECT_EQ(counter->ValueDelta(), 3);
    counter->ResetDelta();
    EXPECT_EQ(counter->ValueDelta(), 0);
}

TEST_F(SceneCounterTest, TheNumberIsWrittenInInvariantDigitsWhateverTheLanguage) {
    // The locale owns the facet and deletes it. It becomes the global one before the counter is
    // built, so even the first text is written under it.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new DottedDigits));
    auto* counter = Counter(1, -12);
    EXPECT_EQ(Label(*counter).Text(), "-12");
    counter->SetValue(-1234);
    EXPECT_EQ(Label(*counter).Text(), "-1234");
    // The global locale belongs to the whole process, so it is put back for the tests that follow.
    std::locale::global(previous);
}

TEST_F(SceneCounterTest, APictureCounterShowsTheSlideItsValueWrapsTo) {
    auto* counter = PictureCounter(2);
    EXPECT_EQ(Shown(*counter), Slide(2));
    struct Case {
        int32_t Set;
        int32_t Slide;
    };
    // Four slides, so values wrap modulo 4: 5 gives 1 and 8 gives 0. -1 must give 3, although the
    // C++ remainder of -1 by 4 is -1. Value() returns the wrapped number, not the one set.
    for (const Case c : {Case{5, 1}, Case{-1, 3}, Case{0, 0}, Case{8, 0}}) {
        counter->SetValue(c.Set);
        EXPECT_EQ(counter->Value(), c.Slide) << c.Set;
        EXPECT_EQ(Shown(*counter), Slide(c.Slide)) << c.Set;
    }
}

TEST_F(SceneCounterTest, AnAnimatedChangeShowsTheNewPictureAfterTheShakeOrAtOnceWhenHidden) {
    auto* counter = PictureCounter(0);
    auto& domain = static_cast<cv::PictureCounter&>(*counter->DomainElement());
    domain.CounterState()->SetCounterValue(2);
    counter->SyncValueFromModel(true);
    // At 60 frames a second this is half a second into the shake; the 31 frames below bring it to
    // just over one second, by when the picture has changed.
    RunFrames(30);
    EXPECT_EQ(Shown(*counter), Slide(0)) << "still shaking";
    RunFrames(31);
    EXPECT_EQ(Shown(*counter), Slide(2));

    // No frames are run after this, so for an inactive object the new picture has to appear within
    // the sync call itself, animated or not.
    counter->GetGameObject()->SetActive(false);
    domain.CounterState()->SetCounterValue(3);
    counter->SyncValueFromModel(true);
    EXPECT_EQ(Shown(*counter), Slide(3));
}

TEST_F(SceneCounterTest, APictureCounterWithoutSlidesTakesNoValue) {
    auto* counter = PictureCounter(1);
    auto& domain = static_cast<cv::PictureCounter&>(*counter->DomainElement());
    // Emptied after the counter was built with value 1, so there is no slide count left to wrap
    // by. Both SetValue and Randomize must then leave the value and the picture as they were.
    domain.Manifest()->PictureCounterInfo->Slides.clear();
    counter->SetValue(3);
    domain.Randomize();
    EXPECT_EQ(counter->Value(), 1);
    EXPECT_EQ(Shown(*counter), Slide(1));
}

}  // namespace
}  // namespace cv
