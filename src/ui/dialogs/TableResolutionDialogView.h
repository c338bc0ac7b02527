#pragma once
// The table-size dialog of setup mode: two sliders scale the table between 30 % and 300 % of
// its modelled size along its width (z) and length (x), each change shown on the table at
// once; Apply keeps the chosen scale, Cancel puts back the scale the table had when the dialog
// opened. A label beside each slider shows the percentage and the table's size in that
// direction as it was before the change that wrote the label (so the size trails by one
// change). Nothing but its two buttons closes it. Main thread only.
#include <memory>

#include "engine/overlay/Button.h"
#include "engine/overlay/Label.h"
#include "engine/overlay/ScrollBar.h"
#include "engine/runtime/ViewBehaviour.h"
#include "engine/scene/EngineMath.h"
#include "platform/compose/Signal.h"

namespace cv {

class GameTableView;
class ILocalizer;

class TableResolutionDialogView : public ViewBehaviour {
public:
    static constexpr float MinScale = 0.3f;
    static constexpr float MaxScale = 3.0f;

    // Set in the template.
    std::weak_ptr<Button> ApplyButton;
    std::weak_ptr<Button> CancelButton;
    std::weak_ptr<ScrollBar> WidthScroll;
    std::weak_ptr<ScrollBar> LengthScroll;
    std::weak_ptr<Label> WidthLabel;
    std::weak_ptr<Label> LengthLabel;

    Signal<> CloseSignal;
    Signal<Vec3> ApplyChangesSignal;
    Signal<Vec3> SetTableScaleSignal;

    void Initialize(std::shared_ptr<GameTableView> table, std::shared_ptr<ILocalizer> localizer);

    const Vec3& CurrentScale() const { return _currentScale; }
    const Vec3& DefaultScale() const { return _defaultScale; }

    static float ValueOf(float scale) { return (scale - MinScale) / (MaxScale - MinScale); }
    static float ScaleOf(float value);

protected:
    void OnDestroy() override;

private:
    void OnSliderChanged();
    void Apply();
    void Cancel();
    void Close();
    void Unbind();

    std::shared_ptr<GameTableView> _table;
    std::shared_ptr<ILocalizer> _localizer;
    Vec3 _currentScale{1, 1, 1};
    Vec3 _defaultScale{1, 1, 1};
    ListenerId _apply = 0, _cancel = 0, _width = 0, _length = 0;
    bool _bound = false;
};

}  // namespace cv
