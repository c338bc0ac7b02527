/*
 * Removes an element along a path chosen by the model's mode. In Setup the members of a deck or
 * container go first and the element itself after them. In Game and DemoGame only decks and
 * containers are removed: a temporary one directly, another one when the web request reports
 * success, so a failed request leaves it in the model. Each path that removes the element ends in
 * RemoveElement, which also sends the notification.
 */
#include "commands/element/RemoveElementAction.h"

#include "base/Errors.h"
#include "base/Log.h"
#include "commands/element/RemoveElementNotification.h"
#include "model/containers/ContainerBase.h"
#include "model/containers/Deck.h"
#include "model/elements/Element.h"
#include "model/Model.h"
#include "model/ModelExtensions.h"
#include "service/web/ApiExtension.h"
#include "service/web/IWebClient.h"
#include "service/records/ManifestInfo.h"

namespace cv {

RemoveElementAction::RemoveElementAction(std::shared_ptr<Element> element) : _element(std::move(element)) {
    if (!_element) throw ArgumentNullException("element");
    // May be null for an element outside a model; Execute tests it before use.
    _model = _element->Model();
}

void RemoveElementAction::Execute() {
    Log::Debug("Execute RemoveElementAction");
    if (!_model || !ModelExtensions::AbleInteract(_model->CurrentPlayer())) return;
    const bool isDeck = _element->Manifest() && _element->Manifest()->ElementType == GameElementType::Decks;
    const bool isContainer = std::dynamic_pointer_cast<ContainerBase>(_element) != nullptr;
    switch (_model->Mode()) {
        case ModelMode::Setup:
            if (isDeck) {
                // The manifest type alone is not enough: an element listed under Decks that is not
                // a Deck object stays, together with its members.
                if (!std::dynamic_pointer_cast<Deck>(_element)) return;
                RemoveMembers("deck");
            }
            if (isContainer) RemoveMembers("container");
            RemoveElement();
            return;
        case ModelMode::Game:
        case ModelMode::DemoGame: {
            if (!isDeck && !isContainer) return;
            // The web service does not know a temporary element yet.
            if (_element->IsTemporarly()) {
                RemoveElement();
                return;
            }
            if (!_model->ContentId()) return;
            auto client = ApiExtension::RemoveGamePartyElement(*_model->ContentId(), _element->Id());
            if (!client) return;
            // The command is run from the stack: the handlers keep their own copy alive.
            auto self = std::make_shared<RemoveElementAction>(*this);
            // Both handlers are attached before the request starts, so they are in place however
            // soon it ends.
            client->AddOnComplete([self](IWebClient&) { self->OnRemoved(); });
            client->AddOnError([self](IWebClient& c) { self->OnRemoveFailed(c); });
            client->Execute();
            return;
        }
        default:
            return;
    }
}

void RemoveElementAction::RemoveMembers(const char* kind) {
    auto container = std::dynamic_pointer_cast<IContainer>(_element);
    if (!container) return;
    // A copy: each removal may change the member list.
    const std::vector<int32_t> members = container->Elements();
    for (int32_t id : members) {
        if (auto member = ModelExtensions::ElementById(_model, id)) {
            _model->RemoveElementInternal(member);
        } else {
            // A missing member is logged and the loop goes on: with members {3, 4, 5} and 4
            // unknown, 3 and 5 are still removed.
            Log::Error(Format("Can't remove element with id '{0}' from {1}. Element not found", id, kind));
        }
    }
}

void RemoveElementAction::RemoveElement() {
    _model->RemoveElementInternal(_element);
    // The element has left the model by now, but the shared pointer held by this command keeps the
    // object alive for the notification.
    RemoveElementNotification::Instance()->Notify(_model, _element);
}

void RemoveElementAction::OnRemoved() {
    Log::Debug("Element successfully removed. Element: '{0}'", _element->Id());
    RemoveElement();
}

void RemoveElementAction::OnRemoveFailed(IWebClient& client) {
    // Logging is enough here, as nothing was removed before the request and so nothing has to be
    // restored.
    Log::Error(Format("Failed to removed game party element. Element: '{0}'", _element->Id()), client.Error());
}

}  // namespace cv
