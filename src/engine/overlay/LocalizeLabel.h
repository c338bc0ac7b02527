#pragma once
// Keeps the label on its object showing the text of Key in the dictionary's current language:
// at once when it becomes active, and at every language change while it is. Before any
// language is loaded the label keeps the text it was made with.
#include <string>

#include "engine/scene/Component.h"

namespace cv {

class LocalizeLabel final : public Component {
public:
    explicit LocalizeLabel(std::string key = {}) : _key(std::move(key)) {}
    ~LocalizeLabel() override;

    const std::string& Key() const { return _key; }
    // Shows the new key's text at once when active.
    void SetKey(std::string key);

    // Sets the label's text from the dictionary.
    void Localize();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::string _key;
};

}  // namespace cv
