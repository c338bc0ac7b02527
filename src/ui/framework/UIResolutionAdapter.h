#pragma once
// Scales its object by a table of panel heights: the first entry whose key is at least the
// parent panel's height gives the scale, 1 when none does. Runs when it starts and whenever
// the screen changes its size, then tells its listeners.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/runtime/Behaviour.h"
#include "platform/compose/Signal.h"

namespace cv {

class ClipPanel;

class UIResolutionAdapter final : public Behaviour {
public:
    struct Entry {
        int32_t Key = 0;
        float Value = 1;
    };

    std::weak_ptr<ClipPanel> ParentPanel;
    std::vector<Entry> ScaleTable;
    std::vector<std::function<void()>> OnResolutionChanged;

    float PanelHeight() const { return _panelHeight; }
    float PanelScale() const { return _panelScale; }
    float Dpi() const { return _dpi; }

    void UpdateScale();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    float _panelHeight = 0;
    float _panelScale = 1;
    float _dpi = 0;
    ListenerId _resized = 0;
};

}  // namespace cv
