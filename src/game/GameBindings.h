#pragma once
// The running table's part of the composition root: the rows of the services and commands
// that name scene types ("MenuService", "TableService", "ConfigureTableSignal ->
// ConfigureTableCommand", the client-mode configuration with the scene sequences of the
// modes, and the start-up chain's step that reaches it).
// The entry of the application and the test fixtures call Provide once, before a context
// starts; calling it again changes nothing.
namespace cv {

class GameBindings {
public:
    static void Provide();
};

}  // namespace cv
