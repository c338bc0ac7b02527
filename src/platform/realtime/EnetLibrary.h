#pragma once

namespace cv {

// The process-wide start of the ENet library (once, whoever needs it first).
class EnetLibrary {
public:
    static void EnsureInitialized();
};

}  // namespace cv
