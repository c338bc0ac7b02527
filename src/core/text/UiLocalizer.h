#pragma once
// The overlay's texts in one language, read from the text resource named as the language
// (a JSON object of key to text) and handed to the overlay's localization dictionary, which
// answers GetValue and refreshes the localized widgets. A missing language falls back to
// English, and so does each key that a language lacks; a missing English raises
// LocalizationError, which the start-up step turns into a failed step.
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/settings/ILocalSettingsProvider.h"
#include "core/text/ILocalizer.h"
#include "core/resources/ITextSource.h"
#include "engine/runtime/IEngineLog.h"
#include "service/json/IJsonConverter.h"

namespace cv {

class LocalizationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class UiLocalizer final : public ILocalizer {
public:
    static constexpr const char* DefaultLocale = "English";

    std::shared_ptr<ITextSource> ResManager;
    std::shared_ptr<ILocalSettingsProvider> SettingsProvider;
    std::shared_ptr<IJsonConverter> JsonConverter;
    std::shared_ptr<IEngineLog> EngineLog = IEngineLog::Default();
    // Whether the overlay runs under touch control: keys then prefer their " Mobile" variant.
    // Handed to the dictionary with the texts.
    std::function<bool()> IsTouchControl;

    const std::string& Locale() const override { return _locale; }
    void SetLocale(const std::string& name) override;
    void LoadLocaleMap() override;
    std::string GetValue(const std::string& key) const override;

    const std::map<std::string, std::string>& LocaleMap() const { return _localeAdaptation; }

private:
    std::optional<std::map<std::string, std::string>> LoadLocalization(const std::string& name);

    std::string _locale;
    std::map<std::string, std::string> _localeAdaptation;
};

}  // namespace cv
