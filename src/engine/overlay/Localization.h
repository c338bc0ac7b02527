#pragma once
// The overlay's localization dictionary: the texts of the current language by key. Making a
// language current refreshes every localized widget that is active at once; one that is
// inactive reads the texts when it comes back. A key prefers its " Mobile" variant while the
// overlay runs under touch control, and a key without a text answers with itself. Main
// thread only.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace cv {

class LocalizeLabel;

class Localization {
public:
    static Localization& Instance();

    // Makes the language and its texts current, then refreshes every localized widget.
    void Load(std::string language, std::map<std::string, std::string> texts);
    // Empty before the first language.
    const std::string& Language() const { return _language; }

    // Whether the overlay runs under touch control; none: it never does.
    void SetTouchControl(std::function<bool()> isTouchControl) { _isTouchControl = std::move(isTouchControl); }
    bool IsTouchControl() const { return _isTouchControl && _isTouchControl(); }

    std::string Get(const std::string& key) const;

    // Forgets the language, its texts and the touch-control source (tests).
    void Reset();

private:
    friend class LocalizeLabel;
    Localization() = default;
    void Add(LocalizeLabel* label);
    void Remove(LocalizeLabel* label);
    void Refresh();

    std::string _language;
    std::map<std::string, std::string> _texts;
    std::function<bool()> _isTouchControl;
    std::vector<LocalizeLabel*> _labels;
};

}  // namespace cv
