#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/elements/ElementAnimationState.h"
#include "model/states/ElementStateInfo.h"
#include "service/records/ManifestEnums.h"
#include "service/records/Vector3.h"

namespace cv {

class Model;
class Player;
class MagneticPoint;
class BehaviourInfo;
struct ManifestInfo;

// The base of every game element of the table model. It joins the element's identity (its
// service id, or a negative temporary id until it has one), its description and behaviour,
// its synchronised state and the transient marks of who selects and who controls it.
//
// An element never changes itself in answer to a user: each user operation first asks its
// permission check and then runs one element command, which changes the local model,
// announces the change, saves it and tells the other players. The checks are virtual; the
// kinds narrow them. Elements are always held by shared_ptr (the commands take them so).
class Element : public std::enable_shared_from_this<Element> {
public:
    Element();
    virtual ~Element() = default;
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    // Identity.
    // The service id when there is one, else the temporary id.
    int32_t Id() const { return _id ? *_id : _temporarlyId; }
    // The service id, null while the service has not numbered the element.
    const std::optional<int32_t>& ServerId() const { return _id; }
    // The model that holds the element re-indexes it.
    void SetId(std::optional<int32_t> id);
    // True while there is no service id, or it is below 1.
    bool IsTemporarly() const { return !_id || *_id < 1; }
    int32_t TemporarlyId() const { return _temporarlyId; }
    void SetTemporarlyId(int32_t id);

    // The model that holds the element; null until it is added.
    cv::Model* Model() const { return _model; }
    void SetModel(cv::Model* model) { _model = model; }

    bool IsInTempDeck() const { return _isInTempDeck; }
    void SetIsInTempDeck(bool value) { _isInTempDeck = value; }

    // Description and behaviour.
    const std::shared_ptr<ManifestInfo>& Manifest() const { return _manifest; }
    virtual void SetManifest(std::shared_ptr<ManifestInfo> manifest);
    // Never null: setting null sets the default behaviour. Elements without a behaviour of
    // their own share one default record, which nobody writes: the non-const accessor hands
    // out a record its caller may change, so it first gives the element a copy of the
    // default; a behaviour that was set (shared by the elements of one public id) is handed
    // out as it is. Reading goes through ConstBehaviour, which never copies.
    const std::shared_ptr<BehaviourInfo>& Behaviour();
    std::shared_ptr<const BehaviourInfo> Behaviour() const { return _behaviour; }
    const BehaviourInfo& ConstBehaviour() const { return *_behaviour; }
    void SetBehaviour(std::shared_ptr<BehaviourInfo> behaviour);
    // The record every element starts with; never written.
    static const std::shared_ptr<BehaviourInfo>& DefaultBehaviour();

    // Transient marks.
    const std::optional<int32_t>& ControlledBy() const { return _controlledBy; }
    void SetControlledBy(std::optional<int32_t> id) { _controlledBy = id; }
    const std::optional<int32_t>& SelectedBy() const { return _selectedBy; }
    void SetSelectedBy(std::optional<int32_t> id) { _selectedBy = id; }
    int32_t LastControlledPlayer() const { return _lastControlledPlayer; }
    void SetLastControlledPlayer(int32_t id) { _lastControlledPlayer = id; }

    // The snap areas built from the description's magnetic map; null when it has none.
    using MagneticPointList = std::optional<std::vector<std::shared_ptr<MagneticPoint>>>;
    const MagneticPointList& MagneticPoints() const { return _magneticPoints; }
    void SetMagneticPoints(MagneticPointList points) { _magneticPoints = std::move(points); }
    bool HasMagnet() const { return _magneticPoints && !_magneticPoints->empty(); }

    // State. The kinds with a record of their own return it here and copy a written record
    // into it instead of replacing it.
    virtual std::shared_ptr<ElementStateInfo> State() const { return _state; }
    virtual void SetState(std::shared_ptr<ElementStateInfo> state) { _state = std::move(state); }
    virtual std::string StateToString() const;
    // Reads the element-state text. A null text (nullopt) changes nothing, nor does text that
    // yields no record (empty, blank, "null"). Malformed text raises JsonParseError before the
    // state is touched. The new state has no pending change.
    virtual void StateFromString(std::optional<std::string_view> text);
    // StateFromString for the load paths: malformed text is logged as an error and the
    // element keeps the state it had, so one bad element never aborts a whole load. False
    // when the text could not be read.
    bool TryStateFromString(std::optional<std::string_view> text);

    bool IsVisible() const;
    bool IsLocked() const;
    bool SimulatePhysics() const;
    bool IsSelected() const { return _selectedBy.has_value(); }
    bool IsSelectedByCurrentUser() const;

    // Commands: true when the operation was accepted, false when refused.
    virtual bool SetAnimationState(ElementAnimationState state);
    virtual bool Move(const Vector3& position);
    virtual bool Remove();
    virtual bool Duplicate();
    virtual bool SetScale(int32_t additiveScalePercent);
    virtual bool SetScaleTo(const Vector3& scaleValue);
    // Always fails with NotImplementedException "Rotate method obsolete.".
    virtual bool Rotate(const Vector3& rotation);
    virtual bool DragRelease();
    virtual bool Drop(const std::optional<Vector3>& position, const std::optional<Vector3>& rotation);
    virtual bool SyncPosition(const std::optional<Vector3>& position, const std::optional<Vector3>& rotation);

    // Permission checks and the selection.
    virtual bool AllowSelect();
    virtual bool Select();
    virtual bool AllowDeselect();
    virtual bool AllowLockSwitch();
    virtual bool Deselect();
    virtual bool AllowFlip();
    virtual bool AllowRotate();
    virtual bool AllowMove();
    virtual bool AllowInteract();
    virtual bool AllowInteractLocked();

    // The element that stands for this one (a deck's choice for a deck); null without a
    // description.
    virtual std::shared_ptr<Element> RepresentativeElement();

    // The face a flip without a given face turns the element to.
    virtual uint8_t CalculateNewFlipFace();
    virtual bool Flip(uint8_t bottomFace);
    virtual bool SetFace(uint8_t bottomFace);
    virtual bool Show();
    virtual bool Hide(bool forOthersOnly);
    virtual bool Lock();
    virtual bool Unlock();
    virtual bool StopSimulation();
    virtual bool IsControlledBy(int32_t id) const;
    virtual bool AbleForControl() const;

    // Queues "Model.Element.Poped" for this element.
    void ElementPoped(const std::shared_ptr<Player>& initiatedBy);
    // Copies the replaceable parts of a patch of the same description into the description
    // and rebuilds the snap areas.
    void PatchManifest(const std::shared_ptr<ManifestInfo>& patch);

    // The description's kind; a random element counts as the kind of what it draws and fails
    // with InvalidOperationException when its description has no random-element record.
    GameElementType GetElementType() const;
    static GameElementType GetElementType(const Element* element);
    static GameElementType GetElementType(const std::shared_ptr<Element>& element) { return GetElementType(element.get()); }
    // The game-piece kind of a game piece, else Unknown.
    GamePiecesType GetElementSubType() const;
    static GamePiecesType GetElementSubType(const Element* element);
    static GamePiecesType GetElementSubType(const std::shared_ptr<Element>& element) {
        return GetElementSubType(element.get());
    }

protected:
    // Shared ownership of this element for the commands.
    std::shared_ptr<Element> Self() { return shared_from_this(); }
    // The model's current player, or null.
    std::shared_ptr<Player> CurrentPlayer() const;
    // The current player may act on the table.
    bool CurrentPlayerMayAct() const;
    // The model is in Game, Demo or DemoGame.
    bool InPlayMode() const;
    // The shared first steps of AllowInteract and AllowInteractLocked.
    bool InteractCheck(bool checkLocked);
    // The removal of the kinds that only setup editing may remove: in mode Setup, by a player
    // who may act, runs the remove command.
    bool RemoveInSetupMode();

private:
    void UpdateRotation();
    // Selection claim before removing, duplicating, scaling (lenient) and locking (strict).
    bool ClaimSelection(bool strict);
    bool ChangeLock(bool locked);
    bool ScaleChecks();
    void FixZeroScale();

    std::optional<int32_t> _id;
    cv::Model* _model = nullptr;
    int32_t _temporarlyId = 0;
    bool _isInTempDeck = false;
    std::shared_ptr<ManifestInfo> _manifest;
    std::shared_ptr<BehaviourInfo> _behaviour;
    std::optional<int32_t> _controlledBy;
    std::optional<int32_t> _selectedBy;
    MagneticPointList _magneticPoints;
    std::shared_ptr<ElementStateInfo> _state;
    int32_t _lastControlledPlayer = 0;
};

}  // namespace cv
