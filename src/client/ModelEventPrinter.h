#pragma once
// Turns the model events a scripted client reports into protocol lines, "event NAME [DETAIL]":
// a load (the table id), a player's arrival or departure (the player id), a connection notice
// (its name), a changed party status (the status' name), a validated deck, a passed turn, and
// an element flipped, given a face or rolled (the element id).
// Installed, it hands each line to its sink with the event it came from.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/events/EventProcessor.h"

namespace cv {

class ModelEventPrinter final : public EventProcessor, public std::enable_shared_from_this<ModelEventPrinter> {
public:
    using Sink = std::function<void(const Event& event, const std::string& line)>;

    // The names of the events it reports.
    static const std::vector<std::string_view>& Names();
    // Subscribes a printer to every reported event; Uninstall ends it.
    static std::shared_ptr<ModelEventPrinter> Install(Sink sink);
    void Uninstall();

    explicit ModelEventPrinter(Sink sink) : _sink(std::move(sink)) {}
    static std::string Line(const Event& event);
    bool Process(const std::shared_ptr<Event>& e) override;

private:
    Sink _sink;
};

}  // namespace cv
