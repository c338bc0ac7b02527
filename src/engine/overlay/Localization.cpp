#include "engine/overlay/Localization.h"

#include <algorithm>

#include "engine/overlay/LocalizeLabel.h"

namespace cv {

Localization& Localization::Instance() {
    // Never destroyed: labels of the scene, itself a process-wide object, leave it from their
    // destructors at exit.
    static auto* instance = new Localization();
    return *instance;
}

void Localization::Load(std::string language, std::map<std::string, std::string> texts) {
    _language = std::move(language);
    _texts = std::move(texts);
    Refresh();
}

std::string Localization::Get(const std::string& key) const {
    if (IsTouchControl()) {
        auto mobile = _texts.find(key + " Mobile");
        if (mobile != _texts.end()) return mobile->second;
    }
    auto it = _texts.find(key);
    return it == _texts.end() ? key : it->second;
}

void Localization::Refresh() {
    // A label's refresh may switch other labels on or off, which edits the list.
    auto labels = _labels;
    for (auto* label : labels)
        if (std::find(_labels.begin(), _labels.end(), label) != _labels.end()) label->Localize();
}

void Localization::Reset() {
    _language.clear();
    _texts.clear();
    _isTouchControl = nullptr;
}

void Localization::Add(LocalizeLabel* label) {
    if (std::find(_labels.begin(), _labels.end(), label) == _labels.end()) _labels.push_back(label);
}

void Localization::Remove(LocalizeLabel* label) { std::erase(_labels, label); }

}  // namespace cv
