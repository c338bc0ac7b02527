#pragma once
// The client's interface art for as long as the holder lives: the bundle the build makes of
// assets/bundles/interface, read from the build's streaming assets as the window manager of
// the client reads it; the art is forgotten again when the holder goes.
#include "engine/content/ContentFolders.h"
#include "engine/overlay/OverlayArt.h"

namespace cv::test {

struct BuiltInArt {
    BuiltInArt() {
        ContentFolders::SetStreamingAssetsPath(CV_BUILD_STREAMING_ASSETS);
        OverlayArt::Reset();
        Loaded = OverlayArt::LoadBuiltIn();
    }
    ~BuiltInArt() { OverlayArt::Reset(); }
    BuiltInArt(const BuiltInArt&) = delete;
    BuiltInArt& operator=(const BuiltInArt&) = delete;

    bool Loaded = false;
};

}  // namespace cv::test
