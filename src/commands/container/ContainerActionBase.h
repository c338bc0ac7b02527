#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "commands/frame/PartyStateSave.h"

namespace cv {

class ContainerBase;
class Element;

// The base of the container commands: the container the command works on and its save. A
// container command saves the container's child list first and then the records of the
// elements it moved, all in one request, at online tables only; a failed save is not
// observed and nothing is restored.
class ContainerActionBase {
public:
    // Fails with ArgumentNullException naming "container" for null.
    explicit ContainerActionBase(std::shared_ptr<ContainerBase> container);
    virtual ~ContainerActionBase() = default;

protected:
    // A save that starts with the container's child list as it stands now; the command
    // appends the records of the elements it moved. Collects nothing outside online tables.
    PartyStateSave BeginSave(std::string_view command) const;
    // Sends the save in one request and logs it.
    void Save(const PartyStateSave& save) const;
    // Appends the records of an element that entered or left the container: its holder, then
    // its position and rotation.
    static void AddMoved(PartyStateSave& save, const cv::Element& element);
    // Lays the elements that left the container (its child list already without them) where
    // the container stands, saves the list and their records in one request and reports
    // them to the others. `verb` names the take in the debug line ("Pop", "Take").
    void SaveTakenOut(std::string_view command, std::string_view verb, const std::vector<int32_t>& taken) const;

    std::shared_ptr<ContainerBase> _container;
};

}  // namespace cv
