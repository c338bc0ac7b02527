#pragma once
// What an overlay object answers when a button below it was pressed: the message a button
// sends upwards through its parents (every receiver on the way gets it; none is required).
#include <memory>
#include <vector>

#include "engine/scene/GameObject.h"

namespace cv {

class IButtonClickReceiver {
public:
    virtual ~IButtonClickReceiver() = default;
    virtual void HandleButtonClick() = 0;

    // Sends the message from `origin` up to the root, this object first. The receivers are
    // collected before any runs, since a receiver may destroy the objects on the way.
    static void SendUpwards(const GameObject& origin) {
        std::vector<std::shared_ptr<IButtonClickReceiver>> receivers;
        for (const GameObject* o = &origin; o; o = o->Parent())
            for (auto& receiver : o->GetComponents<IButtonClickReceiver>()) receivers.push_back(std::move(receiver));
        for (const auto& receiver : receivers) receiver->HandleButtonClick();
    }
};

}  // namespace cv
