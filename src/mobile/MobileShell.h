#pragma once
// Wires the mobile shell into the application's binding tables: the shell's entry object
// as the application core's `IMobileShell`, and the bridge to the table. Call before the
// application context starts.
#include <optional>

#include "mobile/Main.h"

namespace cv {

class MobileShell {
public:
    static void Provide(std::optional<Main::StartTable> startTable);
};

}  // namespace cv
