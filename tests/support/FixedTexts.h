#pragma once
// A localizer of fixed texts for tests: the text of each key a test names, the key itself for
// any other (as the real localizer answers a key it lacks).
#include <map>
#include <string>
#include <utility>

#include "core/text/ILocalizer.h"

namespace cv::test {

class FixedTexts : public ILocalizer {
public:
    explicit FixedTexts(std::map<std::string, std::string> texts = {}) : Texts(std::move(texts)) {}
    const std::string& Locale() const override { return _locale; }
    void SetLocale(const std::string& name) override { _locale = name; }
    void LoadLocaleMap() override {}
    std::string GetValue(const std::string& key) const override {
        auto it = Texts.find(key);
        return it == Texts.end() ? key : it->second;
    }

    std::map<std::string, std::string> Texts;

private:
    std::string _locale = "English";
};

}  // namespace cv::test
