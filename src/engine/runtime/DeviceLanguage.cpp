/*
 * Answers with the override when one is set; otherwise asks SDL on each call and maps the first
 * preferred locale's language code through a fixed table.
 */
#include "engine/runtime/DeviceLanguage.h"

#include <SDL.h>

#include <utility>

#include "base/CaseFolding.h"

namespace cv {

namespace {

// A function-local static, so it exists by its first use even during static initialisation.
std::optional<std::string>& Override() {
    static std::optional<std::string> name;
    return name;
}

// Several codes share a name (nb, no and nn are all Norwegian), so a name does not lead back to
// one code.
constexpr std::pair<std::string_view, std::string_view> Languages[] = {
    {"af", "Afrikaans"},  {"ar", "Arabic"},     {"eu", "Basque"},     {"be", "Belarusian"}, {"bg", "Bulgarian"},
    {"ca", "Catalan"},    {"zh", "Chinese"},    {"cs", "Czech"},      {"da", "Danish"},     {"nl", "Dutch"},
    {"en", "English"},    {"et", "Estonian"},   {"fo", "Faroese"},    {"fi", "Finnish"},    {"fr", "French"},
    {"de", "German"},     {"el", "Greek"},      {"he", "Hebrew"},     {"hu", "Hungarian"},  {"is", "Icelandic"},
    {"id", "Indonesian"}, {"it", "Italian"},    {"ja", "Japanese"},   {"ko", "Korean"},     {"lv", "Latvian"},
    {"lt", "Lithuanian"}, {"nb", "Norwegian"},  {"no", "Norwegian"},  {"nn", "Norwegian"},  {"pl", "Polish"},
    {"pt", "Portuguese"}, {"ro", "Romanian"},   {"ru", "Russian"},    {"sh", "SerboCroatian"}, {"sr", "SerboCroatian"},
    {"hr", "SerboCroatian"}, {"sk", "Slovak"},  {"sl", "Slovenian"},  {"es", "Spanish"},    {"sv", "Swedish"},
    {"th", "Thai"},       {"tr", "Turkish"},    {"uk", "Ukrainian"},  {"vi", "Vietnamese"},
};

}  // namespace

std::string DeviceLanguage::NameOfCode(std::string_view code) {
    // The whole code must match, ignoring case: "RU" gives Russian, but "en-US" gives Unknown.
    for (const auto& [known, name] : Languages)
        if (EqualsIgnoreCase(known, code)) return std::string(name);
    return "Unknown";
}

std::string DeviceLanguage::Name() {
    if (Override()) return *Override();
    std::string name = "Unknown";
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language) name = NameOfCode(locales[0].language);
        // One free releases the whole list; the name is already a copy.
        SDL_free(locales);
    }
    return name;
}

// An empty string still counts as an override; only nullopt removes it.
void DeviceLanguage::SetName(std::optional<std::string> name) { Override() = std::move(name); }

}  // namespace cv
