#pragma once
// A task that a test drives by hand: it reports progress and completes when told.
#include "core/resources/BaseTask.h"

namespace cv::test {

class ManualTask : public BaseTask {
public:
    void Start() override {}
    void Cancel() override {}
    void Dispose() override {}
    void Progress(float p) { ReportProgress(p); }
    void Done() { Complete(); }
};

}  // namespace cv::test
