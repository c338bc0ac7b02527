#pragma once
// Immediate refreshes of overlay widgets: what the toolkit would bring up to date at its next
// update (a widget's anchored rectangle, a label's laid-out text) is made current at once, so
// the caller reads the new sizes in the same frame.
namespace cv {

class Label;
class Widget;

class OverlayUiExtensions {
public:
    // Marks the widget changed and applies its anchors now.
    static void ImmidiateUpdate(Widget& widget);
    // Lays the label's text out first, then as for a widget.
    static void ImmidiateUpdate(Label& label);
};

}  // namespace cv
