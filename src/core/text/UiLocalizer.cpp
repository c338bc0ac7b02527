/*
 * Switches the overlay's language in steps: the texts are loaded and parsed first, and only then
 * go to the shared dictionary, the current name and the saved setting, so a load that throws
 * leaves all three as they were. SetLocale and LoadLocalization call each other on a fallback, and
 * the error for a missing default ends that recursion.
 */
#include "core/text/UiLocalizer.h"

#include "base/Format.h"
#include "base/Log.h"
#include "engine/overlay/Localization.h"
#include "service/json/JsonRecord.h"

namespace cv {

void UiLocalizer::SetLocale(const std::string& name) {
    EngineLog->Log("SetLocale <color=red>" + name + "</color>");
    if (name == _locale) return;
    auto texts = LoadLocalization(name);
    // None means the nested SetLocale for the default has already run, so the name asked for must
    // not be stored over it.
    if (!texts) return;
    Log::Debug("Set new locale " + name);
    auto& dictionary = Localization::Instance();
    dictionary.SetTouchControl(IsTouchControl);
    dictionary.Load(name, std::move(*texts));
    _locale = name;
    if (SettingsProvider) SettingsProvider->SetString("AppLanguage", name);
}

std::optional<std::map<std::string, std::string>> UiLocalizer::LoadLocalization(const std::string& name) {
    auto text = ResManager ? ResManager->FindText(name) : std::nullopt;
    if (text) {
        auto texts = JsonConverter->To<std::map<std::string, std::string>>(*text);
        if (!texts) throw LocalizationError("The texts of " + name + " are empty");
        // A language that lacks a text shows the English one rather than the key.
        if (name != DefaultLocale) {
            // insert skips keys already present, so the language's own text wins: {a: x} with
            // English {a: y, b: z} gives {a: x, b: z}.
            if (auto english = ResManager->FindText(DefaultLocale))
                if (auto base = JsonConverter->To<std::map<std::string, std::string>>(*english))
                    texts->insert(base->begin(), base->end());
        }
        return *texts;
    }
    EngineLog->Error(Format("Can't find localization for {0}.", name));
    if (name == DefaultLocale) throw LocalizationError("Can't find any localization. Even default.");
    EngineLog->Error("Fallback to default locale");
    SetLocale(DefaultLocale);
    return std::nullopt;
}

void UiLocalizer::LoadLocaleMap() {
    auto text = ResManager ? ResManager->FindText("locale_map") : std::nullopt;
    if (!text) {
        Log::Error("No locale_map found");
        _localeAdaptation.clear();
        return;
    }
    // Text that does not convert leaves an empty map, just as a missing resource does, so no
    // earlier entries remain.
    auto map = JsonConverter->To<std::map<std::string, std::string>>(*text);
    _localeAdaptation = map ? *map : std::map<std::string, std::string>{};
}

std::string UiLocalizer::GetValue(const std::string& key) const { return Localization::Instance().Get(key); }

}  // namespace cv
