/*
 * Ties a component's active life to the dictionary's list of labels: enabling it joins the list
 * and shows the text, disabling or destroying it leaves the list.
 */
#include "engine/overlay/LocalizeLabel.h"

#include "engine/overlay/Label.h"
#include "engine/overlay/Localization.h"
#include "engine/scene/GameObject.h"

namespace cv {

// The list holds bare pointers, so none may outlast its label; removing one that has already left
// does nothing.
LocalizeLabel::~LocalizeLabel() { Localization::Instance().Remove(this); }

void LocalizeLabel::SetKey(std::string key) {
    _key = std::move(key);
    if (IsActiveAndEnabled()) Localize();
}

void LocalizeLabel::Localize() {
    const auto& dictionary = Localization::Instance();
    auto* object = GetGameObject();
    if (dictionary.Language().empty() || _key.empty() || !object) return;
    if (auto label = object->GetComponent<Label>()) label->SetText(dictionary.Get(_key));
}

void LocalizeLabel::OnEnable() {
    Localization::Instance().Add(this);
    Localize();
}

void LocalizeLabel::OnDisable() { Localization::Instance().Remove(this); }

void LocalizeLabel::OnDestroy() { Localization::Instance().Remove(this); }

}  // namespace cv
