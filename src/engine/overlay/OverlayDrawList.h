#pragma once
// What the overlay draws in a frame, as the renderer's screen drawing: the active widgets of
// every overlay root, panel by panel from the lowest panel depth up (panels of equal depth in
// the order they are met), inside a panel from the lowest widget depth up (equal depths in
// hierarchy order), each later one over the earlier ones. A widget belongs to the nearest
// clip panel on its object or above it (widgets without one form a group of depth 0). Its
// colour's alpha is multiplied by the alphas of its panel and of the panels above that, and
// it is cut to the clip regions of the clipping ones among them.
//   - Sprite: its frame of the atlas texture, stretched (simple), in nine pieces around its
//     borders (sliced), repeated at its size (tiled) or only its filled part along its axis
//     (filled; radial fills show whole while above 0); nothing without atlas, texture or frame.
//   - UITexture: its whole texture; nothing without one.
//   - Label: its glyphs (TextLayout), at the pixel size it covers on the screen, aligned by
//     its pivot inside its rectangle, mark-up colours kept; lines break at its width.
//   - Other widgets (buttons, areas) draw nothing of their own.
// Widgets are drawn upright: a rotation shows as the box around the turned rectangle.
// Main thread only.
#include <cstdint>
#include <vector>

#include "engine/overlay/TextLayout.h"
#include "engine/render/RenderView.h"

namespace cv {

class ClipPanel;
class OverlayRoot;
class Sprite;
class Widget;

class OverlayDrawList {
public:
    // One widget's drawing in the last list built: its panel (null for none) and the render
    // queue it was drawn in, counted up from the transparent queue in drawing order.
    struct DrawCall {
        const ClipPanel* Panel;
        int32_t FinalRenderQueue;
    };

    // Replaces `draws` with the overlay's drawing now, in order.
    void Build(std::vector<ScreenDraw>& draws);
    // The draw calls of the list the renderer built last, in drawing order.
    static const std::vector<DrawCall>& ActiveDrawCalls();
    // Has the renderer draw the overlay over the cameras' views in every frame's render step.
    static void Install();

private:
    struct Entry {
        int32_t PanelDepth;
        size_t PanelOrder;
        int32_t WidgetDepth;
        size_t Order;
        Widget* Item;
        ClipPanel* Panel;
    };
    void AddRoot(OverlayRoot& root);
    void Emit(const Entry& entry, std::vector<ScreenDraw>& draws);
    static void EmitSprite(const Sprite& sprite, ScreenDraw base, std::vector<ScreenDraw>& draws);

    std::vector<Entry> _entries;
    std::vector<ClipPanel*> _panels;
    TextBlock _text;
};

}  // namespace cv
