#pragma once
// The direct reader of the element-state texts, for the form their writers give them
// (ElementStateText, ContainerStateText): one compact object of the known keys, each given
// once, with literal values of their own types. A table build reads one such text per
// element, and reading it through a JSON tree cost as much as reading the whole reply.
//
// It reads only what it can read exactly as the tree reading would, with the same setters
// and the same values, and declines everything else: strings, escapes, unknown or repeated
// keys, numbers out of range or of the wrong kind, malformed text. A declined text goes the
// tree's way, which stays the one path for errors and odd forms, so a result (or an error)
// never depends on which path read it.
#include <memory>
#include <string_view>

namespace cv {

class StateTextReader {
public:
    // The state of a text of the writers' form; null when the text has any other form.
    // State is ElementStateInfo, CounterStateInfo, HiddenAreaStateInfo, TableStateInfo or
    // ContainerStateInfo; the record gets the keys its kind reads and ignores the others.
    template <class State>
    static std::shared_ptr<State> TryRead(std::string_view text);

    // The state of a text as the installed converter reads it: directly when the converter
    // reads by the record rules and the text has the writers' form, else through its tree.
    // Null for empty, blank or "null" text; JsonParseError for malformed text.
    template <class State>
    static std::shared_ptr<State> Read(std::string_view text);
};

}  // namespace cv
