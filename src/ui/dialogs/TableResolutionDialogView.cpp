/*
 * Turns two sliders into a table scale and reports it by signals. Initialize reads the table's
 * present scale, which is kept twice: one copy follows the sliders, the other stays as the value
 * Cancel goes back to. Apply and Cancel both end in Close, which unbinds the controls before it
 * reports.
 */
#include "ui/dialogs/TableResolutionDialogView.h"

#include <algorithm>

#include "base/Format.h"
#include "core/text/ILocalizer.h"
#include "engine/scene/Transform.h"
#include "scene/table/GameTableView.h"

namespace cv {

// Maps a slider position to a scale in a straight line: 0 gives MinScale, 0.5 the middle of the
// range, 1 MaxScale. Positions outside 0 to 1 give the nearer end.
float TableResolutionDialogView::ScaleOf(float value) {
    const float t = std::clamp(value, 0.0f, 1.0f);
    return MinScale + (MaxScale - MinScale) * t;
}

void TableResolutionDialogView::Initialize(std::shared_ptr<GameTableView> table, std::shared_ptr<ILocalizer> localizer) {
    _table = std::move(table);
    _localizer = std::move(localizer);
    if (_table) _currentScale = _defaultScale = _table->GetTransform().LocalScale();
    auto width = WidthScroll.lock();
    auto length = LengthScroll.lock();
    // Set before the listeners are bound: opening changes no label and sends nothing.
    if (width) width->SetValue(ValueOf(_currentScale.z));
    if (length) length->SetValue(ValueOf(_currentScale.x));
    // Drops the listeners of an earlier Initialize; otherwise one click would run its action
    // twice.
    Unbind();
    _bound = true;
    if (auto apply = ApplyButton.lock()) _apply = apply->OnClickSignal.AddListener([this] { Apply(); });
    if (auto cancel = CancelButton.lock()) _cancel = cancel->OnClickSignal.AddListener([this] { Cancel(); });
    if (width) _width = width->OnChangeSignal.AddListener([this](float) { OnSliderChanged(); });
    if (length) _length = length->OnChangeSignal.AddListener([this](float) { OnSliderChanged(); });
}

// Serves both sliders and reads both each time. Width is the z axis and length the x axis; y keeps
// its value. The casts cut the fraction off, so a scale of 0.755 shows as 75%.
void TableResolutionDialogView::OnSliderChanged() {
    auto width = WidthScroll.lock();
    auto length = LengthScroll.lock();
    if (width) _currentScale.z = ScaleOf(width->Value());
    if (length) _currentScale.x = ScaleOf(length->Value());
    // The size before this change is applied.
    const Vec3 size = _table ? _table->GetBounds().Size() : Vec3(0);
    const std::string unit = _localizer ? _localizer->GetValue("centimeters_short") : std::string("centimeters_short");
    if (auto label = WidthLabel.lock())
        label->SetText(Format("{0}% ({1} {2})", static_cast<int32_t>(_currentScale.z * 100), static_cast<int32_t>(size.z), unit));
    if (auto label = LengthLabel.lock())
        label->SetText(Format("{0}% ({1} {2})", static_cast<int32_t>(_currentScale.x * 100), static_cast<int32_t>(size.x), unit));
    SetTableScaleSignal.Dispatch(_currentScale);
}

void TableResolutionDialogView::Apply() {
    ApplyChangesSignal.Dispatch(_currentScale);
    Close();
}

void TableResolutionDialogView::Cancel() {
    // The sliders have already rescaled the table, so the opening scale is sent to undo that.
    // ApplyChangesSignal stays silent.
    SetTableScaleSignal.Dispatch(_defaultScale);
    Close();
}

void TableResolutionDialogView::Close() {
    Unbind();
    CloseSignal.Dispatch();
}

void TableResolutionDialogView::Unbind() {
    // Close and OnDestroy both come here; the flag lets the second call pass without using old
    // ids.
    if (!_bound) return;
    _bound = false;
    if (auto apply = ApplyButton.lock()) apply->OnClickSignal.RemoveListener(_apply);
    if (auto cancel = CancelButton.lock()) cancel->OnClickSignal.RemoveListener(_cancel);
    if (auto width = WidthScroll.lock()) width->OnChangeSignal.RemoveListener(_width);
    if (auto length = LengthScroll.lock()) length->OnChangeSignal.RemoveListener(_length);
}

void TableResolutionDialogView::OnDestroy() {
    Unbind();
    ViewBehaviour::OnDestroy();
    CloseSignal.RemoveAllListeners();
    ApplyChangesSignal.RemoveAllListeners();
    SetTableScaleSignal.RemoveAllListeners();
}

}  // namespace cv
