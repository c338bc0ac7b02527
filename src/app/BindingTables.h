#pragma once
// The wiring of the application: four tables of bindings made in order by the application
// context (domain model, application, scene, services made at once). Every row the wiring
// names is listed, in the tables' order; a row whose class is not built yet has no bind
// step and is skipped, so the list of such rows shows what is still to wire.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace cv {

class AppContext;

enum class BindingTable : int32_t { DomainModel = 1, App = 2, Scene = 3, InstantiateServices = 4 };

struct BindingRow {
    BindingTable Table;
    // "Config", "AbortSignal", "StartSignal -> StartupCommand", "IConfig", ...
    const char* Name;
    // Null while the row's class is not built.
    void (*Bind)(AppContext& context);
};

class BindingTables {
public:
    static const std::vector<BindingRow>& Rows();
    // Makes the bindings of one table, top to bottom.
    static void Map(BindingTable table, AppContext& context);
    // The names of the rows still without a bind step, in order.
    static std::vector<std::string> Unbound();
    // Supplies the bind step of a row whose class lives in a layer above the application
    // (the interface's windows and their mediators); the tables use it when they reach the row.
    // Fails with ArgumentException for a name that no row has.
    static void Provide(const std::string& rowName, std::function<void(AppContext&)> bind);
};

}  // namespace cv
