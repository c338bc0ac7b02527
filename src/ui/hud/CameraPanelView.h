#pragma once
// The camera panel of the phone HUD: a button for each seat's camera, showing the seat's
// player's avatar in the seat's colour, and the player's camera presets: a button for each
// saved preset (it recalls the view, with a remove button beside it) and the add button,
// which saves the view into the first free preset. A toast asks the panel for the avatar of a
// seat's colour.
#include <functional>
#include <memory>
#include <vector>

#include "engine/overlay/Button.h"
#include "engine/overlay/Grid.h"
#include "engine/overlay/Label.h"
#include "engine/overlay/UITexture.h"
#include "engine/runtime/ViewBehaviour.h"
#include "platform/compose/Signal.h"
#include "ui/notifications/ISeatAvatars.h"

namespace cv {

class Seat;

class CameraPanelView final : public ViewBehaviour, public ISeatAvatars {
public:
    struct SeatButton {
        std::shared_ptr<GameObject> Object;
        std::shared_ptr<cv::Button> Control;
        std::shared_ptr<UITexture> Avatar;
    };
    struct PresetButton {
        std::shared_ptr<GameObject> Object;
        std::shared_ptr<cv::Button> Control;
        std::shared_ptr<Label> Number;
        std::shared_ptr<cv::Button> Remove;
    };

    // Set in the template.
    std::weak_ptr<Grid> Seats;
    std::weak_ptr<Grid> Presets;
    std::weak_ptr<Button> AddButton;
    std::function<SeatButton(GameObject*)> SeatTemplate;
    std::function<PresetButton(GameObject*)> PresetTemplate;
    // The picture a seat's avatar is drawn from, tinted in the seat's colour.
    std::shared_ptr<Texture2D> AvatarPicture;

    Signal<int32_t> SeatClickedSignal;  // the seat's index
    Signal<int32_t> PresetClickedSignal;  // the preset's number, from 1
    Signal<int32_t> PresetRemoveSignal;
    Signal<> AddClickedSignal;

    // One button per seat, in order; a seat without a player shows no avatar.
    void ShowSeats(const std::vector<std::shared_ptr<Seat>>& seats);
    // The saved presets' numbers, and whether a free one is left for the add button.
    void ShowPresets(const std::vector<int32_t>& saved, bool canAdd);
    const std::vector<int32_t>& ShownPresets() const { return _shownPresets; }

    std::shared_ptr<Texture2D> GetAvatarBySeatColor(SeatColor seatColor) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Clear(std::vector<std::shared_ptr<GameObject>>& objects);
    std::shared_ptr<Texture2D> AvatarOf(SeatColor color);

    struct ShownSeat {
        SeatColor Color;
        bool Taken = false;
        std::shared_ptr<Texture2D> Avatar;
    };
    std::vector<ShownSeat> _seats;
    std::vector<std::shared_ptr<GameObject>> _seatObjects, _presetObjects;
    std::vector<int32_t> _shownPresets;
    std::vector<std::pair<SeatColor, std::shared_ptr<Texture2D>>> _avatars;
    ListenerId _add = 0;
};

}  // namespace cv
