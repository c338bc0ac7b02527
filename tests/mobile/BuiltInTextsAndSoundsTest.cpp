// What the client brings of its own, as the whole client loads it at start-up: an English text
// for every text key the code and its built-in window templates show, and a built-in clip for
// every sound the sound table and the system sounds name. The keys are read from the sources
// at test time: a literal counts as a key where the code hands it to the localisation (a label
// that localises, a look-up of a text, a menu item, a toast, a captioned control, a key
// constant), so a key added anywhere is checked without a list kept here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/actions/CatalogRecords.h"
#include "app/signals/ApplicationSignals.h"
#include "app/startup/StartupProgress.h"
#include "base/EnumNames.h"
#include "core/audio/AudioManager.h"
#include "core/audio/SystemSounds.h"
#include "core/text/ILocalizer.h"
#include "model/players/UserTextStatus.h"
#include "support/ClientFixture.h"
#include "support/FramePump.h"

namespace cv {
namespace {

// The calls and declarations through which the code hands a text key on; a snake-case literal
// in the same statement is a key.
const std::regex& KeyMarkers() {
    static const std::regex markers(
        R"(LocalizeLabel\s*>\s*\(|\bGetValue\s*\(|\bLocalized\s*\(|\blocalize\s*\(|Localization::Instance\(\)\s*\.\s*Get\s*\()"
        R"(|\bAdd\w*Element\s*\(|\bGraphical\s*\(|\bCountItem\s*\(|\bUpToItem\s*\(|\bItem\s*\{|\bItemRow\s*\{|CountAction::)"
        R"(|\bNotify\s*\(|NotificationData\s*>\s*\(|NotificationMessages|\bCaptionButton\s*\(|\bCheckToggle\s*\()"
        R"(|\bslider\s*\(|const char\s*\*\s*key\s*:|\b\w*(Key|Localization|StatusId)\s*(\[\])?\s*=|->Name\s*=)");
    return markers;
}

// Whether a literal's text is written as a key is: lower-case words joined by underscores.
bool IsSnakeCase(std::string_view text) {
    if (text.empty() || !std::islower(static_cast<unsigned char>(text.front())) || text.find('_') == std::string_view::npos)
        return false;
    char last = 0;
    for (char c : text) {
        const bool word = std::islower(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c));
        if (!word && !(c == '_' && last != '_')) return false;
        last = c;
    }
    return last != '_';
}

// The snake-case literals of a statement (no literal of the sources holds an escaped quote
// that matters here).
std::vector<std::string> SnakeLiterals(const std::string& statement) {
    std::vector<std::string> found;
    for (size_t open = statement.find('"'); open != std::string::npos;) {
        const size_t close = statement.find('"', open + 1);
        if (close == std::string::npos) break;
        const std::string_view text(statement.data() + open + 1, close - open - 1);
        if (IsSnakeCase(text)) found.emplace_back(text);
        open = statement.find('"', close + 1);
    }
    return found;
}

// The keys of one source text, each with where it was found.
void ScanKeys(const std::string& source, const std::string& where, std::map<std::string, std::string>& keys) {
    static const std::regex comment(R"(//[^\n]*)");
    const std::string text = std::regex_replace(source, comment, "");
    std::stringstream statements(text);
    for (std::string statement; std::getline(statements, statement, ';');) {
        const auto literals = SnakeLiterals(statement);
        // Only a statement with a snake-case literal is worth the markers' search.
        if (literals.empty() || !std::regex_search(statement, KeyMarkers())) continue;
        for (const auto& literal : literals) keys.emplace(literal, where);
    }
}

std::map<std::string, std::string> KeysOfTheSources() {
    const auto root = std::filesystem::path(CV_ASSETS_DIR).parent_path() / "src";
    std::map<std::string, std::string> keys;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const auto extension = entry.path().extension();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        ScanKeys(text.str(), std::filesystem::relative(entry.path(), root).string(), keys);
    }
    // Keys the code makes rather than writes: the kinds of the catalog's size hints and the
    // system text statuses.
    for (const auto& [value, name] : EnumNames<CatalogElementAdapter::ElementType>::Entries) {
        std::string key = "element_" + std::string(name);
        std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
        keys.emplace(key, "the catalog's element kinds");
    }
    for (const auto& status : UserTextStatus(nullptr, nullptr).GetSystemStatuses()) keys.emplace(status->Text, "the system statuses");
    return keys;
}

TEST(TextKeyScanTest, KeysAreTheLiteralsTheCodeHandsToTheLocalisation) {
    struct Case {
        const char* Source;
        std::vector<std::string> Keys;
    } cases[] = {
        {R"(label->GetGameObject()->AddComponent<LocalizeLabel>("bad_connection");)", {"bad_connection"}},
        {R"(SetText(MessageLabel, Localized("confirmation_goto_lobby"));)", {"confirmation_goto_lobby"}},
        {R"(_menu.AddGraphicalElement(hidden ? "context_menu_hidden_area_show" : "context_menu_hidden_area_hide",
               7, call);)",
         {"context_menu_hidden_area_hide", "context_menu_hidden_area_show"}},
        {R"(const NotificationMessages = {{Code::A, "notification_game_started"}, {Code::B, "chat_x_y"}};)",
         {"chat_x_y", "notification_game_started"}},
        {R"(static constexpr std::string_view FlipLocalization = "context_menu_flip_element";)", {"context_menu_flip_element"}},
        // Pictures, sounds, settings and texts of the log are no keys.
        {R"(separator->SetSpriteName("menu_separator");)", {}},
        {R"(TwoStateButton(*root, "SoundBtn", x, "icon_sound_on", "icon_sound_off");)", {}},
        {R"({"BagOpen", "bag_open", 0.3f},)", {}},
        {R"(json.Key("sound_volume");)", {}},
        {R"(// AddComponent<LocalizeLabel>("in_a_comment");)", {}},
        {R"(Log::Debug("Loading model by setup");)", {}},
    };
    for (const auto& c : cases) {
        std::map<std::string, std::string> found;
        ScanKeys(c.Source, "case", found);
        std::vector<std::string> keys;
        for (const auto& [key, where] : found) keys.push_back(key);
        EXPECT_EQ(c.Keys, keys) << c.Source;
    }
}

class BuiltInTextsAndSoundsTest : public test::ClientFixture {
protected:
    BuiltInTextsAndSoundsTest() : ClientFixture("cv-builtin-texts-sounds") {}

    void SetUp() override {
        ClientFixture::SetUp();
        Boot(std::nullopt);
        ASSERT_TRUE(test::RunFramesUntil([&] { return context->Injections().Get<StartupProgress>()->Completed(); }))
            << Dump();
    }
};

TEST_F(BuiltInTextsAndSoundsTest, EveryTextKeyOfTheCodeHasAnEnglishText) {
    const auto keys = KeysOfTheSources();
    ASSERT_FALSE(keys.empty());
    auto localizer = context->Injections().Get<ILocalizer>();
    ASSERT_EQ("English", localizer->Locale());
    std::string missing;
    for (const auto& [key, where] : keys)
        if (localizer->GetValue(key) == key) missing += "\n  " + key + " (" + where + ")";
    EXPECT_TRUE(missing.empty()) << "Keys without an English text:" << missing;
}

TEST_F(BuiltInTextsAndSoundsTest, EverySoundOfTheSoundTableAndEverySystemSoundHasABuiltInClip) {
    auto audio = std::dynamic_pointer_cast<AudioManager>(context->Injections().Get<IAudioManager>());
    ASSERT_TRUE(audio && audio->Clips);
    const auto aliases = audio->Aliases();
    ASSERT_FALSE(aliases.empty()) << Dump();
    std::string missing;
    for (const auto& alias : aliases) {
        const auto data = audio->GetSoundData(alias);
        if (!data || !audio->Clips->FindClip(data->Alias)) missing += "\n  " + alias + " -> " + (data ? data->Alias : "?");
    }
    for (const auto& [value, name] : EnumNames<SystemSounds>::Entries)
        if (!audio->Clips->FindClip(std::string(name))) missing += "\n  system sound " + std::string(name);
    EXPECT_TRUE(missing.empty()) << "Sounds without a built-in clip:" << missing;
}

}  // namespace
}  // namespace cv
