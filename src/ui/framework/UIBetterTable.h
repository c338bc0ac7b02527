#pragma once
// A layout container of the overlay: it arranges the objects directly under it in a grid of
// cells of variable size. Unlike a plain table it centres the whole column vertically on its
// own origin and puts every cell of a column on that column's horizontal centre; there is no
// running horizontal offset, so the cells of one row share the x of their own boxes (a row of
// buttons stands apart by where each button's widget lies around its object's origin).
//
// Its settings come from the window template. Code asks it to lay out again, either now
// (Reposition) or once at the end of the frame (SetRepositionNow). It is enabled only from
// such a request to the end of that frame, so nothing of it runs on an idle frame. Before
// its first start, a request on an active table waits for that start, which lays out.
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "base/EnumNames.h"
#include "engine/runtime/Behaviour.h"
#include "engine/scene/EngineMath.h"

namespace cv {

class ClipPanel;
class GameObject;

class UIBetterTable : public Behaviour {
public:
    enum class Direction : int32_t { Down = 0, Up = 1 };
    enum class Sorting : int32_t { None = 0, Alphabetic = 1, Horizontal = 2, Vertical = 3, Custom = 4 };

    UIBetterTable() = default;

    // Cells per row; 0 or less puts every child into one row.
    int32_t columns = 0;
    Direction direction = Direction::Down;
    Sorting sorting = Sorting::None;
    // Inactive children are left out, and inactive widgets do not count in a child's box.
    bool hideInactive = true;
    bool keepWithinPanel = false;
    Vec2 padding{0, 0};
    bool animateSmoothly = false;
    float animationSpeed = 15;
    std::function<void()> onReposition;
    // With `sorting` None, sort as Custom.
    bool sorted = false;

    // True asks for one layout at the end of the current frame; false does nothing.
    void SetRepositionNow(bool repositionNow);
    // Lays the children out now.
    virtual void Reposition();

protected:
    // The custom order; by object name.
    virtual void Sort(std::vector<GameObject*>& list);
    void Start() override;
    void LateUpdate() override;

private:
    void Initialize();
    void CollectChildren();
    void LayOut();
    void KeepWithinPanel();

    ClipPanel* _panel = nullptr;
    bool _initialized = false;
    bool _repositionPending = false;
    // The children of the current layout, in cell order; kept only while it runs.
    std::vector<GameObject*> _children;
};

}  // namespace cv

CV_ENUM_NAMES(cv::UIBetterTable::Direction, Down, Up);
CV_ENUM_NAMES(cv::UIBetterTable::Sorting, None, Alphabetic, Horizontal, Vertical, Custom);
