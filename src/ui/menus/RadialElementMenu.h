#pragma once
// The radial menu of one element on the table (a card, deck, bag, die, counter, board, hidden
// area or music box): which items it offers for the element's kind, the client mode, the
// permissions and the element's state, in a fixed order, each with the table operation it
// runs. In the game modes the element's behaviour and the deck or bag permissions decide;
// in Preview and Setup most items appear without those checks. It opens the radial menu at
// the pressed point round the full circle and locks the table camera while it is open.
//
// Judgements kept here:
//   - An explicit count list shown without its repeats passes the count shown at the chosen
//     position (the list entry that first gave it), not the raw list's entry at that
//     position: a Take list {5, 5, 2} picking 2 takes 2.
//   - Dice items need the scene element to be a die; a die without faces offers an empty
//     set-face ring.
//   - The context may be a shared pointer or a handle of the scene element.
// Items read the element at build time; each action runs once, against the element as it
// is when the player confirms, and does nothing once the element's scene object is gone.
#include <memory>
#include <string>
#include <vector>

#include "ui/menus/ContextMenuBase.h"

namespace cv {

class Element;
class SceneElement;

class RadialElementMenu final : public ContextMenuBase {
public:
    bool Build(const std::shared_ptr<ContextMenuData>& requestData, const std::shared_ptr<MenuService>& service,
               const std::shared_ptr<ILocalizer>& localizer) override;

    // The scene element a request's context names; none for anything else or a destroyed one.
    static std::shared_ptr<SceneElement> ElementOf(const ContextMenuData& request);

    // The rotate item's values and labels for the element under the rules.
    struct RotationOptions {
        std::vector<int32_t> Values;
        std::vector<std::string> Labels;
    };
    static RotationOptions RotationTable(const Element& element, bool gameRules);
};

}  // namespace cv
