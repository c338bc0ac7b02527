/*
 * Builds the seat and preset buttons from templates into two grids and turns their clicks into the
 * panel's own signals. Each show call destroys its row's former objects and makes new ones, with
 * the seat's index or the preset's number captured in the click listener. The seat records kept
 * beside the objects answer the avatar lookup, and the tinted pictures outlive the rebuilds in a
 * cache.
 */
#include "ui/hud/CameraPanelView.h"

#include <string>

#include "core/color/SeatDisplayColors.h"
#include "engine/content/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "model/players/Seat.h"

namespace cv {

void CameraPanelView::Awake() {
    if (auto add = AddButton.lock()) _add = add->OnClickSignal.AddListener([this] { AddClickedSignal.Dispatch(); });
    ViewBehaviour::Awake();
}

void CameraPanelView::OnDestroy() {
    if (auto add = AddButton.lock()) add->OnClickSignal.RemoveListener(_add);
    SeatClickedSignal.RemoveAllListeners();
    PresetClickedSignal.RemoveAllListeners();
    PresetRemoveSignal.RemoveAllListeners();
    AddClickedSignal.RemoveAllListeners();
    ViewBehaviour::OnDestroy();
}

void CameraPanelView::Clear(std::vector<std::shared_ptr<GameObject>>& objects) {
    for (auto& object : objects)
        if (object) Scene::Current().DestroyImmediate(object.get());
    objects.clear();
}

// The avatar picture drawn in the seat's colour, made once per colour.
std::shared_ptr<Texture2D> CameraPanelView::AvatarOf(SeatColor color) {
    for (const auto& [made, texture] : _avatars)
        if (made == color) return texture;
    // A missing or empty picture is not cached as a failure, so a later call tries again once
    // there is one.
    if (!AvatarPicture || AvatarPicture->Width() <= 0 || AvatarPicture->Height() <= 0) return nullptr;
    const Color tint = SeatDisplayColors::Of(color);
    auto texture = std::make_shared<Texture2D>(AvatarPicture->Width(), AvatarPicture->Height());
    for (int32_t y = 0; y < texture->Height(); ++y)
        for (int32_t x = 0; x < texture->Width(); ++x) {
            // Each colour channel is multiplied by the tint and alpha is kept: a red of 0.5 under
            // a tint of 0.8 becomes 0.4, white takes the tint itself, and black stays black.
            const Vec4 pixel = AvatarPicture->GetPixel(x, y);
            texture->SetPixel(x, y, Vec4(pixel.x * tint.r, pixel.y * tint.g, pixel.z * tint.b, pixel.w));
        }
    _avatars.emplace_back(color, texture);
    return texture;
}

void CameraPanelView::ShowSeats(const std::vector<std::shared_ptr<Seat>>& seats) {
    Clear(_seatObjects);
    // Cleared before the early return, so without a grid or template the avatar lookup finds no
    // stale seats.
    _seats.clear();
    auto grid = Seats.lock();
    if (!grid || !SeatTemplate) return;
    for (size_t i = 0; i < seats.size(); ++i) {
        const auto& seat = seats[i];
        if (!seat) continue;
        ShownSeat shown{seat->Color(), seat->Player() != nullptr, AvatarOf(seat->Color())};
        auto parts = SeatTemplate(grid->GetGameObject());
        if (!parts.Object) continue;
        if (parts.Avatar) {
            parts.Avatar->SetMainTexture(shown.Avatar);
            // A seat without a player keeps its tinted picture at 0.35 opacity. The white leaves
            // the texture's own colours unchanged.
            parts.Avatar->SetColor(Vec4(1, 1, 1, shown.Taken ? 1.0f : 0.35f));
        }
        // Sends the place in the given list, not the count of buttons made: for {A, null, C} the
        // second button sends 2.
        if (parts.Control)
            parts.Control->OnClickSignal.AddListener([this, index = static_cast<int32_t>(i)] { SeatClickedSignal.Dispatch(index); });
        parts.Object->SetActive(true);
        _seatObjects.push_back(parts.Object);
        _seats.push_back(std::move(shown));
    }
    grid->Reposition();
}

void CameraPanelView::ShowPresets(const std::vector<int32_t>& saved, bool canAdd) {
    Clear(_presetObjects);
    // Kept before the grid is tested, so ShownPresets gives the requested list even where no
    // buttons can be made.
    _shownPresets = saved;
    if (auto add = AddButton.lock())
        if (auto* object = add->GetGameObject()) object->SetActive(canAdd);
    auto grid = Presets.lock();
    if (!grid || !PresetTemplate) return;
    for (int32_t number : saved) {
        auto parts = PresetTemplate(grid->GetGameObject());
        if (!parts.Object) continue;
        if (parts.Number) parts.Number->SetText(std::to_string(number));
        if (parts.Control) parts.Control->OnClickSignal.AddListener([this, number] { PresetClickedSignal.Dispatch(number); });
        if (parts.Remove) parts.Remove->OnClickSignal.AddListener([this, number] { PresetRemoveSignal.Dispatch(number); });
        parts.Object->SetActive(true);
        _presetObjects.push_back(parts.Object);
    }
    grid->Reposition();
}

std::shared_ptr<Texture2D> CameraPanelView::GetAvatarBySeatColor(SeatColor seatColor) {
    // The first taken seat of the colour wins; a colour whose seats are all free gives null
    // although its picture exists.
    for (const auto& seat : _seats)
        if (seat.Color == seatColor && seat.Taken) return seat.Avatar;
    return nullptr;
}

}  // namespace cv
