/*
 * Flattens the widgets of the active overlay roots into one ordered list of screen rectangles for
 * the renderer. Build gathers entries through AddRoot, sorts them back to front, and lets Emit
 * turn each one into draws: one for a texture, one or more pieces for a sprite, one per glyph for
 * a label. Emit first walks the panels above the widget for their alpha and clipping, and every
 * piece is a copy of that base draw, so it inherits the clip. Entries hold bare pointers and serve
 * only the Build that gathered them. Positions are screen pixels from the top left.
 */
#include "engine/overlay/OverlayDrawList.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/content/Texture2D.h"
#include "engine/overlay/ClipPanel.h"
#include "engine/overlay/Label.h"
#include "engine/overlay/OverlayRoot.h"
#include "engine/overlay/Sprite.h"
#include "engine/overlay/UICamera.h"
#include "engine/overlay/UITexture.h"
#include "engine/overlay/Widget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace cv {
namespace {

// Upper limit for a label's glyph size; larger text is laid out at this size, not refused.
constexpr int32_t MaxPixelSize = 512;

// The screen box (top-left origin) around points of the world seen by a root's camera.
template <size_t N>
ScreenRect ScreenBox(const UICamera* camera, const std::array<Vec3, N>& corners) {
    // Starts inside out, so that the first corner sets both ends.
    Vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const Vec3& corner : corners) {
        const Vec3 p = UICamera::WorldToScreenPoint(camera, corner);
        lo = glm::min(lo, Vec2(p));
        hi = glm::max(hi, Vec2(p));
    }
    // Screen points count upwards from the bottom while a ScreenRect counts down from the top, so
    // the highest point becomes Y. On a screen 720 high, points between 100 and 300 give Y 720 -
    // 300 = 420 and Height 200.
    return {lo.x, static_cast<float>(Screen::Height()) - hi.y, hi.x - lo.x, hi.y - lo.y};
}

bool Intersect(ScreenRect& into, const ScreenRect& other) {
    const float left = std::max(into.X, other.X), top = std::max(into.Y, other.Y);
    const float right = std::min(into.X + into.Width, other.X + other.Width);
    const float bottom = std::min(into.Y + into.Height, other.Y + other.Height);
    // Rectangles that do not meet would give a negative size, which is held at 0. Spans 0 to 100
    // and 80 to 200 leave X 80 and Width 20.
    into = {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
    return into.Width > 0 && into.Height > 0;
}

// The panels from `panel` up: the product of their alphas and the cut of their clip regions.
// False when the cut leaves nothing.
bool PanelChain(const ClipPanel* panel, const UICamera* camera, float& alpha, ScreenDraw& draw) {
    for (; panel; ) {
        // Multiplies into the caller's value, which comes in as the widget's own alpha: 0.5 under
        // panels of 0.5 and 1 ends as 0.25.
        alpha *= panel->Alpha();
        if (panel->Clipping()) {
            const Vec4 region = panel->ClipRegion();
            // The region is a centre (x, y) and a size (z, w) in the panel's own space: (10, 20,
            // 100, 40) spans -40 to 60 across and 0 to 40 upwards.
            const Vec2 half(region.z * 0.5f, region.w * 0.5f);
            const Transform& space = panel->GetTransform();
            const std::array<Vec3, 2> corners{space.TransformPoint(Vec3(region.x - half.x, region.y - half.y, 0)),
                                              space.TransformPoint(Vec3(region.x + half.x, region.y + half.y, 0))};
            const ScreenRect clip = ScreenBox(camera, corners);
            // The first clipping panel sets the rectangle and those above can only shrink it.
            // Clipped tells "no clip yet" from an empty clip.
            if (!draw.Clipped) {
                draw.Clipped = true;
                draw.Clip = clip;
            } else if (!Intersect(draw.Clip, clip)) {
                return false;
            }
            // Intersect has checked its own result; this catches a first region that has no area.
            if (draw.Clip.Width <= 0 || draw.Clip.Height <= 0) return false;
        }
        const GameObject* object = panel->GetGameObject();
        // The search starts at the parent object so that the walk moves on upwards and does not
        // meet this panel's object again.
        const GameObject* above = object ? object->Parent() : nullptr;
        panel = above ? above->GetComponentInParent<ClipPanel>(true).get() : nullptr;
    }
    return alpha > 0;
}

// Kept for the whole process: the renderer's list is the only one built each frame.
std::vector<OverlayDrawList::DrawCall>& DrawCalls() {
    static std::vector<OverlayDrawList::DrawCall> calls;
    return calls;
}

// One piece of a sprite: the screen rectangle and the frame's pixels it shows.
void Piece(const ScreenDraw& base, float x, float y, float w, float h, float u0, float v0, float u1, float v1, Vec2 texel,
           std::vector<ScreenDraw>& draws) {
    // Written as a negation so that a size that is not a number is dropped too. Sliced relies on
    // this for absent borders, which make empty rows and columns.
    if (!(w > 0) || !(h > 0)) return;
    ScreenDraw piece = base;
    piece.Rect = {x, y, w, h};
    // Texel is one over the texture's size and turns frame pixels into fractions: pixel 64 of a
    // texture 256 wide is 0.25.
    piece.Uv = {u0 * texel.x, v0 * texel.y, u1 * texel.x, v1 * texel.y};
    draws.push_back(std::move(piece));
}

// Nine pieces: the corners at the border's size (shrunk alike when the rectangle is smaller
// than its borders), the edges stretched along them and the middle both ways.
void Sliced(const ScreenDraw& base, const SpriteFrame& frame, Vec2 scale, Vec2 texel, std::vector<ScreenDraw>& draws) {
    const ScreenRect& r = base.Rect;
    float left = frame.BorderLeft * scale.x, right = frame.BorderRight * scale.x;
    float top = frame.BorderTop * scale.y, bottom = frame.BorderBottom * scale.y;
    // Borders of 34 and 34 in a rectangle 50 wide shrink by 50 / 68 to 25 each, which leaves no
    // middle column. The sum is tested against 0 to keep it out of the division.
    if (left + right > r.Width && left + right > 0) {
        const float fit = r.Width / (left + right);
        left *= fit, right *= fit;
    }
    if (top + bottom > r.Height && top + bottom > 0) {
        const float fit = r.Height / (top + bottom);
        top *= fit, bottom *= fit;
    }
    const float xs[4] = {r.X, r.X + left, r.X + r.Width - right, r.X + r.Width};
    const float ys[4] = {r.Y, r.Y + top, r.Y + r.Height - bottom, r.Y + r.Height};
    const float fx = static_cast<float>(frame.X), fy = static_cast<float>(frame.Y);
    // The texture cuts use the borders unscaled, so a shrunk corner still shows its whole artwork,
    // only smaller.
    const float us[4] = {fx, fx + frame.BorderLeft, fx + frame.Width - frame.BorderRight, fx + frame.Width};
    const float vs[4] = {fy, fy + frame.BorderTop, fy + frame.Height - frame.BorderBottom, fy + frame.Height};
    // Neighbouring pieces share their cut positions in both the rectangle and the frame, so they
    // join without gap or overlap.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            Piece(base, xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row], us[column], vs[row],
                  us[column + 1], vs[row + 1], texel, draws);
}

// The frame repeated at its size from the top-left corner, the last row and column cut.
void Tiled(const ScreenDraw& base, const SpriteFrame& frame, Vec2 scale, Vec2 texel, std::vector<ScreenDraw>& draws) {
    const ScreenRect& r = base.Rect;
    const float tileW = frame.Width * scale.x, tileH = frame.Height * scale.y;
    // The loops below step by the tile's size, so a size of zero would never end; a tile of half a
    // pixel or less, or one that is not a number, draws nothing.
    if (!(tileW > 0.5f) || !(tileH > 0.5f)) return;
    // A rectangle many times its tile would flood the list: such a sprite draws stretched.
    if (r.Width / tileW * (r.Height / tileH) > 4096) {
        Piece(base, r.X, r.Y, r.Width, r.Height, static_cast<float>(frame.X), static_cast<float>(frame.Y),
              static_cast<float>(frame.X + frame.Width), static_cast<float>(frame.Y + frame.Height), texel, draws);
        return;
    }
    for (float y = 0; y < r.Height; y += tileH) {
        const float h = std::min(tileH, r.Height - y);
        for (float x = 0; x < r.Width; x += tileW) {
            // The last column is cut in the frame as well as on the screen, so it is not squeezed:
            // a width of 100 with tiles of 32 ends in 4 pixels that show 4 / 32 of the frame.
            const float w = std::min(tileW, r.Width - x);
            Piece(base, r.X + x, r.Y + y, w, h, static_cast<float>(frame.X), static_cast<float>(frame.Y),
                  frame.X + frame.Width * (w / tileW), frame.Y + frame.Height * (h / tileH), texel, draws);
        }
    }
}

}  // namespace

// Takes effect once per process. The callback owns its list, which therefore lives on between
// frames and reuses its buffers; it is mutable because Build changes them.
void OverlayDrawList::Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Renderer::SetOverlaySource([list = OverlayDrawList()](std::vector<ScreenDraw>& draws) mutable { list.Build(draws); });
}

void OverlayDrawList::AddRoot(OverlayRoot& root) {
    const GameObject* object = root.GetGameObject();
    if (!object || !object->ActiveInHierarchy()) return;
    for (const auto& widget : object->GetComponentsInChildren<Widget>()) {
        // The root can turn up in its own search and is passed over, as are widgets that are
        // switched off.
        if (widget.get() == &root || !widget->IsActiveAndEnabled()) continue;
        ClipPanel* panel = widget->Panel();
        auto known = std::find(_panels.begin(), _panels.end(), panel);
        // A panel's place in order of first sight, counted across all roots of one Build. It
        // separates panels of equal depth: if A is seen before B, all of A's widgets draw before
        // B's, whatever the widget depths.
        const auto order = static_cast<size_t>(known - _panels.begin());
        if (known == _panels.end()) _panels.push_back(panel);
        // A widget without a panel sorts as depth 0. The entry's own index comes last, so equal
        // widgets keep the order in which they were found.
        _entries.push_back({panel ? panel->Depth() : 0, order, widget->Depth(), _entries.size(), widget.get(), panel});
    }
}

void OverlayDrawList::Build(std::vector<ScreenDraw>& draws) {
    draws.clear();
    _entries.clear();
    _panels.clear();
    for (const auto& root : Scene::Current().FindObjectsOfType<OverlayRoot>()) AddRoot(*root);
    // Later entries draw over earlier ones. The unique Order settles every tie, which std::sort,
    // not being stable, would otherwise leave open.
    std::sort(_entries.begin(), _entries.end(), [](const Entry& a, const Entry& b) {
        if (a.PanelDepth != b.PanelDepth) return a.PanelDepth < b.PanelDepth;
        if (a.PanelOrder != b.PanelOrder) return a.PanelOrder < b.PanelOrder;
        if (a.WidgetDepth != b.WidgetDepth) return a.WidgetDepth < b.WidgetDepth;
        return a.Order < b.Order;
    });
    auto& calls = DrawCalls();
    calls.clear();
    for (const Entry& entry : _entries) {
        const size_t before = draws.size();
        Emit(entry, draws);
        // Only an entry that added draws counts as a call, however many pieces it made, so queue
        // numbers rise without gaps: the third visible widget gets TransparentQueue + 2.
        if (draws.size() > before)
            calls.push_back({entry.Panel, Shader::TransparentQueue + static_cast<int32_t>(calls.size())});
    }
}

const std::vector<OverlayDrawList::DrawCall>& OverlayDrawList::ActiveDrawCalls() { return DrawCalls(); }

// Takes the base by value because it changes the rectangle and texture for itself. A sprite whose
// atlas or frame cannot be found adds nothing.
void OverlayDrawList::EmitSprite(const Sprite& sprite, ScreenDraw base, std::vector<ScreenDraw>& draws) {
    const auto atlas = sprite.Atlas();
    if (!atlas || !atlas->Texture || atlas->Texture->Width() <= 0 || atlas->Texture->Height() <= 0) return;
    auto found = atlas->Sprites.find(sprite.SpriteName());
    if (found == atlas->Sprites.end()) return;
    const SpriteFrame& frame = found->second;
    const Vec2 texel(1.0f / static_cast<float>(atlas->Texture->Width()), 1.0f / static_cast<float>(atlas->Texture->Height()));
    base.Texture = atlas->Texture;
    // Screen pixels a virtual pixel of the widget covers: one frame pixel is one virtual pixel.
    const Vec2 scale(sprite.Width() > 0 ? base.Rect.Width / sprite.Width() : 0,
                     sprite.Height() > 0 ? base.Rect.Height / sprite.Height() : 0);
    switch (sprite.GetType()) {
        case Sprite::Type::Sliced: Sliced(base, frame, scale, texel, draws); return;
        case Sprite::Type::Tiled: Tiled(base, frame, scale, texel, draws); return;
        default: break;
    }
    // The whole frame, for plain sprites and as the start for filled ones, which cut it down
    // below.
    base.Uv = {frame.X * texel.x, frame.Y * texel.y, (frame.X + frame.Width) * texel.x, (frame.Y + frame.Height) * texel.y};
    if (sprite.GetType() == Sprite::Type::Filled) {
        const float fill = sprite.FillAmount();
        if (!(fill > 0)) return;
        if (sprite.GetFillDirection() == Sprite::FillDirection::Horizontal) {
            base.Rect.Width *= fill;
            // The rectangle and the frame are cut by the same share, so the art is revealed and
            // not squeezed: at 0.25, a width of 200 becomes 50 and a span of 0.2 to 0.6 ends at
            // 0.3.
            base.Uv.z = base.Uv.x + (base.Uv.z - base.Uv.x) * fill;
        } else if (sprite.GetFillDirection() == Sprite::FillDirection::Vertical) {
            // Filled from the bottom up.
            const float cut = base.Rect.Height * (1 - fill);
            // The top edge moves down and the bottom stays: Y 100 and Height 80 at 0.25 become Y
            // 160 and Height 20.
            base.Rect.Y += cut;
            base.Rect.Height -= cut;
            // Keeps the lower part of the frame to match: a span of 0.1 to 0.5 at 0.25 becomes 0.4
            // to 0.5.
            base.Uv.y = base.Uv.w - (base.Uv.w - base.Uv.y) * fill;
        }
    }
    draws.push_back(std::move(base));
}

void OverlayDrawList::Emit(const Entry& entry, std::vector<ScreenDraw>& draws) {
    Widget& widget = *entry.Item;
    const auto* sprite = dynamic_cast<const Sprite*>(&widget);
    const auto* texture = dynamic_cast<const UITexture*>(&widget);
    const auto* label = dynamic_cast<const Label*>(&widget);
    // Other kinds of widget draw nothing, and leaving here spares them the walk up the panels.
    if (!sprite && !texture && !label) return;
    const OverlayRoot* root = widget.Root();
    const UICamera* camera = root ? root->Camera() : nullptr;

    ScreenDraw base;
    float alpha = widget.Alpha();
    // Must precede the use of alpha and base, as it fills in the combined alpha and the clip. An
    // invisible or fully clipped widget ends here.
    if (!(alpha > 0) || !PanelChain(entry.Panel, camera, alpha, base)) return;
    base.Color = Vec4(Vec3(widget.Color()), alpha);
    base.Rect = ScreenBox(camera, widget.WorldCorners());

    if (sprite) {
        EmitSprite(*sprite, std::move(base), draws);
        return;
    }
    if (texture) {
        if (!texture->MainTexture()) return;
        base.Texture = texture->MainTexture();
        draws.push_back(std::move(base));
        return;
    }

    if (label->Text().empty()) return;
    // Drawn at the size it covers on the screen, so glyphs stay crisp at any scale.
    const Vec3 origin = UICamera::WorldToScreenPoint(camera, widget.GetTransform().TransformPoint(Vec3(0)));
    // A step of one unit up the label's own axis gives the screen pixels per unit. Taking its
    // length keeps the result right for a rotated label.
    const Vec3 unit = UICamera::WorldToScreenPoint(camera, widget.GetTransform().TransformPoint(Vec3(0, 1, 0)));
    const float scale = glm::length(Vec2(unit) - Vec2(origin));
    // Font size 16 at scale 1.5 gives 24 pixels; at 0.03 it rounds to 0 and the label is skipped.
    const auto pixels = static_cast<int32_t>(std::lround(static_cast<float>(label->FontSize()) * scale));
    if (pixels < 1) return;
    TextLayout::Options options;
    options.PixelSize = std::min(pixels, MaxPixelSize);
    options.BoxWidth = base.Rect.Width;
    options.BoxHeight = base.Rect.Height;
    options.Alignment = widget.PivotOffset();
    // The widget's pivot also places the text within its box.
    options.Color = base.Color;
    TextLayout::Lay(label->Runs(), options, _text);
    // Whole pixels for the box's corner, so that its position adds no fraction to where the glyphs
    // land.
    const float left = std::round(base.Rect.X), top = std::round(base.Rect.Y);
    for (const TextQuad& quad : _text.Quads) {
        ScreenDraw glyph = base;
        glyph.Rect = {left + quad.Rect.X, top + quad.Rect.Y, quad.Rect.Width, quad.Rect.Height};
        glyph.Uv = quad.Uv;
        // The glyph's colour comes from the layout, not the base, because runs can carry colours
        // of their own.
        glyph.Color = quad.Color;
        glyph.Texture = quad.Texture;
        draws.push_back(std::move(glyph));
    }
}

}  // namespace cv
