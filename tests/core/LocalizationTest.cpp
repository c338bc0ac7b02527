/*
 * Covers the choice of interface texts by language and the things that follow from it: labels,
 * font sizes and localized pictures. The localizer reads one JSON text per language from a text
 * source, remembers the chosen locale in the settings store and passes the language on to the
 * shared Localization dictionary that labels show. Since that dictionary, the log, the screen size
 * and the device language are shared by the whole process, the fixtures and tests put them back
 * when they finish. The font tests build a small tree of objects and compare the sizes before and
 * after scaling.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/Log.h"
#include "core/text/FontResizer.h"
#include "core/text/ICanvasText.h"
#include "core/text/LocalizeImage.h"
#include "engine/content/Texture2D.h"
#include "engine/overlay/Label.h"
#include "engine/overlay/LocalizeLabel.h"
#include "engine/overlay/Localization.h"
#include "engine/overlay/UITexture.h"
#include "engine/runtime/DeviceLanguage.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "core/text/InitializeLocalizationCommand.h"
#include "core/text/UiLocalizer.h"
#include "service/json/JsonConverterService.h"
#include "support/CapturingLogger.h"
#include "support/MemorySettings.h"

namespace cv {
namespace {

class Texts : public ITextSource {
public:
    // An absent name gives nullopt rather than an empty text, and that is how the tests play a
    // language that does not exist.
    std::optional<std::string> FindText(const std::string& name) const override {
        auto it = Values.find(name);
        if (it == Values.end()) return std::nullopt;
        return it->second;
    }
    std::map<std::string, std::string> Values;
};

using Store = test::MemorySettings;

class EngineLines : public IEngineLog {
public:
    void Log(std::string_view text) override { Lines.push_back(std::string(text)); }
    void Warning(std::string_view text) override { Lines.push_back(std::string(text)); }
    // Only errors get a prefix, so the expected lists can tell them from plain lines and warnings.
    void Error(std::string_view text) override { Lines.push_back("error " + std::string(text)); }
    void Exception(std::string_view text) override { Lines.push_back(std::string(text)); }
    std::vector<std::string> Lines;
};

class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Install(logger);
        // Russian has no "bye", which makes the fallback to English visible key by key. English
        // alone has a " Mobile" variant, and only for "hello".
        texts->Values = {{"English", R"({"hello":"Hello","hello Mobile":"Hi","bye":"Bye"})"},
                         {"Russian", R"({"hello":"Privet"})"}};
        localizer->ResManager = texts;
        localizer->SettingsProvider = store;
        localizer->JsonConverter = std::make_shared<JsonConverterService>();
        localizer->EngineLog = engineLog;
        // Reads the flag at each call, so a test can flip touch after the locale is loaded.
        localizer->IsTouchControl = [this] { return touch; };
    }
    void TearDown() override {
        Log::Install(nullptr);
        // The dictionary outlives the test and holds its touch-control source.
        Localization::Instance().Reset();
    }

    std::shared_ptr<test::CapturingLogger> logger = std::make_shared<test::CapturingLogger>();
    std::shared_ptr<Texts> texts = std::make_shared<Texts>();
    std::shared_ptr<Store> store = std::make_shared<Store>();
    std::shared_ptr<EngineLines> engineLog = std::make_shared<EngineLines>();
    std::shared_ptr<UiLocalizer> localizer = std::make_shared<UiLocalizer>();
    bool touch = false;
};

TEST_F(LocalizationTest, TheSameLocaleTwiceChangesNothing) {
    localizer->SetLocale("Russian");
    EXPECT_EQ("Privet", localizer->GetValue("hello"));
    // What Russian lacks shows in English.
    EXPECT_EQ("Bye", localizer->GetValue("bye"));
    engineLog->Lines.clear();
    localizer->SetLocale("Russian");
    // The second call only announces itself. The single write counted below belongs to the first
    // call.
    EXPECT_EQ((std::vector<std::string>{"SetLocale <color=red>Russian</color>"}), engineLog->Lines);
    EXPECT_EQ(1, store->Writes);
    EXPECT_EQ("Russian", store->Values["AppLanguage"]);
}

TEST_F(LocalizationTest, AMissingLocaleFallsBackToEnglish) {
    // With English current: the two errors, nothing reloaded or stored.
    localizer->SetLocale("English");
    engineLog->Lines.clear();
    localizer->SetLocale("German");
    // The fallback goes through SetLocale again, hence the second announcement. English is already
    // current there, so it ends like any repeated locale and the write count stays at 1.
    EXPECT_EQ((std::vector<std::string>{"SetLocale <color=red>German</color>", "error Can't find localization for German.",
                                        "error Fallback to default locale", "SetLocale <color=red>English</color>"}),
              engineLog->Lines);
    EXPECT_EQ("English", localizer->Locale());
    EXPECT_EQ(1, store->Writes);

    // Without a current locale: English is loaded and stored.
    auto fresh = std::make_shared<UiLocalizer>();
    fresh->ResManager = texts;
    fresh->SettingsProvider = store;
    fresh->JsonConverter = localizer->JsonConverter;
    fresh->EngineLog = engineLog;
    // Emptied so that the "English" found afterwards can only come from the write made by the
    // fresh localizer.
    store->Values.clear();
    fresh->SetLocale("German");
    EXPECT_EQ("English", fresh->Locale());
    EXPECT_EQ("English", store->Values["AppLanguage"]);
    EXPECT_EQ("Hello", fresh->GetValue("hello"));
}

TEST_F(LocalizationTest, TouchControlPrefersTheMobileVariant) {
    localizer->SetLocale("English");
    EXPECT_EQ("Hello", localizer->GetValue("hello"));
    touch = true;
    // The variant is looked up at each GetValue under the key plus " Mobile", with no reload.
    // "bye" has no such key and keeps its plain text.
    EXPECT_EQ("Hi", localizer->GetValue("hello"));
    EXPECT_EQ("Bye", localizer->GetValue("bye"));
}

TEST_F(LocalizationTest, ASwitchRefreshesTheLocalizedLabels) {
    auto shown = GameObject::Create("Greeting");
    auto label = shown->AddComponent<Label>();
    shown->AddComponent<LocalizeLabel>("hello");
    auto later = GameObject::Create("Farewell");
    // Switched off before its components are added, so this label takes no part in the language
    // changes below and gets its text on activation.
    later->SetActive(false);
    auto laterLabel = later->AddComponent<Label>();
    later->AddComponent<LocalizeLabel>("bye");

    localizer->SetLocale("English");
    EXPECT_EQ("Hello", label->Text());
    localizer->SetLocale("Russian");
    EXPECT_EQ("Privet", label->Text());
    // A missing language falls back to English on screen too; a window opened later shows
    // the current language.
    localizer->SetLocale("German");
    EXPECT_EQ("Hello", label->Text());
    later->SetActive(true);
    EXPECT_EQ("Bye", laterLabel->Text());
    // The dictionary carries the language actually loaded, not the German that was asked for.
    EXPECT_EQ("English", Localization::Instance().Language());
}

TEST_F(LocalizationTest, WithoutEnglishTheStartUpStepFailsAndTheProcessGoesOn) {
    texts->Values.clear();
    auto command = std::make_shared<InitializeLocalizationCommand>();
    command->Localizer = localizer;
    // The failure ends up in the command's state and the log. Nothing is thrown out of Execute, so
    // the caller can go on.
    command->Execute();
    EXPECT_EQ(CommandState::Failed, command->State());
    EXPECT_TRUE(logger->Contains(LogLevel::Error, "No locale_map found"));
    EXPECT_TRUE(logger->Contains(LogLevel::Error, "Can't find any localization. Even default."));
    EXPECT_EQ("", localizer->Locale());

    // A per-locale text that is no object of texts fails the same way.
    texts->Values = {{"English", "[1,2]"}, {"locale_map", R"({"ru":"Russian"})"}};
    auto again = std::make_shared<InitializeLocalizationCommand>();
    again->Localizer = localizer;
    again->Execute();
    EXPECT_EQ(CommandState::Failed, again->State());
    // The locale map was read even though the English text then failed, so a failed step can still
    // leave the map filled.
    EXPECT_EQ("Russian", localizer->LocaleMap().at("ru"));

    // This source offers no locale_map either, yet the step does not fail: a readable English text
    // is enough.
    texts->Values = {{"English", R"({"a":"b"})"}};
    auto good = std::make_shared<InitializeLocalizationCommand>();
    good->Localizer = localizer;
    good->Execute();
    EXPECT_NE(CommandState::Failed, good->State());
    EXPECT_TRUE(logger->Contains(LogLevel::Debug, "Localization English"));
}

// Both a component and a canvas text, so the resizer can find it on an object just as it finds a
// Label.
class SizedText : public Component, public ICanvasText {
public:
    explicit SizedText(int32_t size) : _size(size) {}
    int32_t FontSize() const override { return _size; }
    void SetFontSize(int32_t size) override { _size = size; }

private:
    int32_t _size;
};

// A screen's canvas: a text on the root, an overlay label on a child and one on a hidden
// grandchild.
class FontResizerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A width of 1024 gives the scale 0.75 that the expected sizes rest on.
        Screen::SetSize(1024, 768);
        child->SetParent(root.get(), false);
        hidden->SetParent(child.get(), false);
        hidden->SetActive(false);
        childText->SetFontSize(40);
        hiddenText->SetFontSize(21);
    }
    void TearDown() override { Screen::SetSize(0, 0); }
    // The order is root, child, hidden grandchild, and the expected lists follow it.
    std::vector<int32_t> Sizes() const { return {rootText->FontSize(), childText->FontSize(), hiddenText->FontSize()}; }

    // The objects are declared before the texts because members are built in this order and each
    // text is added to its object.
    std::shared_ptr<GameObject> root = GameObject::Create("Canvas");
    std::shared_ptr<GameObject> child = GameObject::Create("Panel");
    std::shared_ptr<GameObject> hidden = GameObject::Create("Hint");
    std::shared_ptr<SizedText> rootText = root->AddComponent<SizedText>(30);
    std::shared_ptr<Label> childText = child->AddComponent<Label>();
    std::shared_ptr<Label> hiddenText = hidden->AddComponent<Label>();
};

TEST_F(FontResizerTest, ScaleByWidthClampedAndSizesFloored) {
    FontResizer resizer;
    EXPECT_FLOAT_EQ(0.75f, resizer.Scale(1024));
    EXPECT_FLOAT_EQ(1.2f, resizer.Scale(3000));
    EXPECT_FLOAT_EQ(1.0f, resizer.Scale(2048));
    // 30 * 0.75 = 22.5, cut down to 22 rather than rounded up.
    EXPECT_EQ(22, FontResizer::Resized(30, 0.75f));
}

TEST_F(FontResizerTest, StartScalesEveryTextOfTheScreenOnce) {
    auto resizer = root->AddComponent<FontResizer>();
    resizer->Init();
    // 40 * 0.75 = 30 and 21 * 0.75 = 15.75, floored to 15. The grandchild is scaled although it is
    // inactive.
    EXPECT_EQ(Sizes(), (std::vector<int32_t>{22, 30, 15}));
    // Init runs once per resizer; a second Resize compounds.
    resizer->Init();
    EXPECT_EQ(Sizes(), (std::vector<int32_t>{22, 30, 15}));
    FontResizer::Resize();
    // Works from the sizes already scaled: 22 gives 16.5, 30 gives 22.5 and 15 gives 11.25, each
    // floored. The original sizes are not restored first.
    EXPECT_EQ(Sizes(), (std::vector<int32_t>{16, 22, 11}));

    // Once its screen is gone, Resize does nothing.
    Scene::Current().DestroyImmediate(root.get());
    FontResizer::Resize();
    // The fixture still holds the text, so its size can be read after the object is destroyed. It
    // is the 16 from the last Resize.
    EXPECT_EQ(rootText->FontSize(), 16);
}

TEST_F(FontResizerTest, WithoutRecursionOnlyTheObjectsOwnTextsScale) {
    Screen::SetSize(3000, 2000);
    auto resizer = root->AddComponent<FontResizer>();
    resizer->RecurseChildren = false;
    resizer->Init();
    // At this width the scale is 1.2, so the root goes from 30 to 36 while both texts below it
    // keep 40 and 21.
    EXPECT_EQ(Sizes(), (std::vector<int32_t>{36, 40, 21}));
}

TEST(LocalizeImageTest, ThePictureFollowsTheDevicesLanguage) {
    auto english = std::make_shared<Texture2D>(1, 1, TextureFormat::RGBA32, false, "en");
    auto russian = std::make_shared<Texture2D>(1, 1, TextureFormat::RGBA32, false, "ru");
    auto original = std::make_shared<Texture2D>(1, 1, TextureFormat::RGBA32, false, "original");
    struct Case {
        const char* Device;
        std::shared_ptr<Texture2D> Expected;
    } cases[] = {{"Russian", russian}, {"English", english}, {"German", original}};
    for (const auto& c : cases) {
        // The language has to be set before LocalizeImage is added, since the picture is expected
        // to be right immediately afterwards. German has no entry in the list, so the original
        // texture stays.
        DeviceLanguage::SetName(std::string(c.Device));
        auto object = GameObject::Create("Banner");
        auto picture = object->AddComponent<UITexture>();
        // The widget and its texture come first: LocalizeImage works on the widget beside it.
        picture->SetMainTexture(original);
        object->AddComponent<LocalizeImage>(std::vector<ImageLocaleInfo>{{LocalizationLanguage::English, english},
                                                                         {LocalizationLanguage::Russian, russian}});
        EXPECT_EQ(picture->MainTexture(), c.Expected) << c.Device;
    }
    // Without a texture widget beside it, nothing happens.
    GameObject::Create("Bare")->AddComponent<LocalizeImage>(std::vector<ImageLocaleInfo>{{LocalizationLanguage::Russian, russian}});
    // Drops the name left by the last case, German, so that it does not carry over into other
    // tests.
    DeviceLanguage::SetName(std::nullopt);
    EXPECT_EQ(DeviceLanguage::NameOfCode("ru"), "Russian");
    EXPECT_EQ(DeviceLanguage::NameOfCode("xx"), "Unknown");
}

}  // namespace
}  // namespace cv
