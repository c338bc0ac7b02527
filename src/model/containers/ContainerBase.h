#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/states/ContainerStateInfo.h"
#include "model/elements/Element.h"
#include "model/containers/IContainer.h"
#include "model/events/INotificationPropertyObserver.h"

namespace cv {

// The base of container elements (bags): an element that lists the ids of the elements it
// holds. While the bottom face is 0 the list runs from bottom to top (the last child is on
// top); otherwise the first child is on top.
//
// The container's state record is made once and kept for the container's whole life:
// writing a state copies values into it. Taking and putting in run the container commands.
class ContainerBase : public cv::Element, public IContainer, public INotificationPropertyObserver {
public:
    using ElementList = std::vector<std::shared_ptr<cv::Element>>;

    ContainerBase();
    // The state may outlive the holder (a command or an event keeps it): it stops telling it.
    ~ContainerBase() override;

    // The container's own record; never null.
    const std::shared_ptr<ContainerStateInfo>& ContainerState() const { return _state; }

    // The state is the container's own record. Writing copies bottom face, deck id,
    // position, rotation, seat and lock into it (null resets them); scale, visibility and
    // physics are not copied.
    std::shared_ptr<ElementStateInfo> State() const override { return _state; }
    void SetState(std::shared_ptr<ElementStateInfo> state) override;
    std::string StateToString() const override;
    // A null text does nothing; text that yields no record (empty, "null") resets the state
    // and empties the child list; malformed text raises JsonParseError and changes nothing.
    // The values read count as unchanged.
    void StateFromString(std::optional<std::string_view> text) override;
    // A container is never flipped.
    bool AllowFlip() override { return false; }

    // Each container kind says which elements it takes; the base fails with
    // NotImplementedException.
    virtual bool CanPush(const ElementList& elements);
    // The current player may act, the container has a service or persistent id (0 or more)
    // and is free for the current player's control.
    bool CanPop() override;
    // Puts the elements in and deselects them; true when the command ran.
    virtual bool Push(const ElementList& elements);
    std::shared_ptr<cv::Element> Element() override { return Self(); }
    int32_t Count() const override { return static_cast<int32_t>(_state->Elements().size()); }
    const std::vector<int32_t>& Elements() const override { return _state->Elements(); }
    // PopN(1) when the current player may act.
    std::optional<std::vector<int32_t>> Pop() override;
    // Takes up to `total` children from the top once the current player holds the
    // container's selection (selecting it first when nobody does).
    std::optional<std::vector<int32_t>> PopN(int32_t total) override;
    // Not supported by a plain container.
    std::optional<std::vector<int32_t>> PopNFromBack(int32_t total) override;

    void OnPropertyChanged() override {}

private:
    void SetContainerState(const std::shared_ptr<ContainerStateInfo>& state);

    std::shared_ptr<ContainerStateInfo> _state;
};

}  // namespace cv
