#pragma once
#include <any>
#include <memory>
#include <string_view>

namespace cv {

class Player;

// A named model event with its argument and the player whose action caused it.
class Event {
public:
    virtual ~Event() = default;

    const std::shared_ptr<Player>& InitiatedBy() const { return _initiatedBy; }
    bool InitiatedByMaster() const { return _initiatedByMaster; }

    // The event's fixed name, such as "Model.Element.Moved".
    virtual std::string_view Name() const = 0;
    // The event's argument, untyped.
    virtual std::any Value() const = 0;

protected:
    Event() = default;
    explicit Event(std::shared_ptr<Player> initiatedBy) : _initiatedBy(std::move(initiatedBy)) {}
    void SetInitiatedBy(std::shared_ptr<Player> player) { _initiatedBy = std::move(player); }
    void SetInitiatedByMaster(bool value) { _initiatedByMaster = value; }

private:
    std::shared_ptr<Player> _initiatedBy;
    bool _initiatedByMaster = false;
};

// An event whose argument has the type T.
template <class T>
class EventOf : public Event {
public:
    using ArgsType = T;
    const T& Args() const { return _args; }
    std::any Value() const override { return _args; }

protected:
    EventOf() = default;
    explicit EventOf(T args, std::shared_ptr<Player> initiatedBy = nullptr)
        : Event(std::move(initiatedBy)), _args(std::move(args)) {}
    void SetArgs(T args) { _args = std::move(args); }

private:
    T _args{};
};

}  // namespace cv
