// Loading one element: the preview, setup elements with persistent ids, the composition rules;
// and the element upgrade of setup editing.
#include <algorithm>

#include "model/elements/Element.h"
#include "model/elements/GameSkybox.h"
#include "model/containers/HiddenArea.h"
#include "model/elements/Table.h"
#include "model/loading/LoadElementAction.h"
#include "model/ModelInfo.h"
#include "model/players/Seat.h"
#include "model/loading/UpgradeElementAction.h"
#include "service/records/ManifestInfo.h"
#include "loading/LoadingFixture.h"

namespace cv::test {
namespace {

// The tests in this fixture script the server's replies, start an action or a load on the model,
// and then pump until a named event has been seen. Mode, ids, descriptions, requests and log lines
// are checked after that. Counts run over the whole test, so a test that has already loaded
// something takes the count first and waits for one more.
class ElementLoadingTest : public LoadingTest {
protected:
    // A setup with one seat of each colour in `colors`, and the elements given.
    void LoadSetup(const std::string& manifest, const std::string& elements, const std::string& seats) {
        // The three arguments are pasted between the brackets of JSON arrays. An empty string
        // therefore gives an empty array, and a caller passing several entries writes the commas
        // between them. The setup has two ids, 5 for loading it and 55 as its public id, so a test
        // can tell which of them a later request uses.
        server.Script("/api/setups/5/manifest",
                      ScriptedReply::Ok(R"({"SetupId": 5, "SetupPublicId": 55, "Manifest": [)" + manifest +
                                        R"(], "Elements": [)" + elements + R"(], "Seats": [)" + seats + "]}"));
        // Read before the load starts, because the wait below is given a total. With 0 loads so
        // far it waits for 1, and a load seen earlier cannot satisfy it.
        const size_t loaded = Count("Model.Loaded");
        model().LoadSetup(5);
        ASSERT_TRUE(PumpUntilEvent("Model.Loaded", loaded + 1));
    }
};

// The manifest holds three entries and only the last may become the element. The deck entry with
// the same id stands before it, so taking the first entry whose id matches would fail here.
TEST_F(ElementLoadingTest, PreviewLoadsOneElementWithItsInfo) {
    // The full id is 3 * 4294967296 + 41 = 12884901929. It does not fit in 32 bits, so a request
    // or a comparison made with the shortened id 41 would miss both the scripted path and the
    // entry.
    const int64_t elementId = (int64_t{3} << 32) | 41;  // the temporary id is the low 32 bits
    server.Script("/api/elements/" + std::to_string(elementId) + "/manifest",
                  ScriptedReply::Ok(R"({"Manifest": [
        {"ElementId": 1, "ElementType": 1, "Representation": 10},
        {"ElementId": )" + std::to_string(elementId) +
                                    R"(, "ElementType": 50, "Representation": 10},
        {"ElementId": )" + std::to_string(elementId) +
                                    R"(, "ElementName": "Ace", "ElementType": 1, "Representation": 10,
         "Preview": {"Resource": {"Uri": "http://img.local/ace.png"}}, "BoundingBox": {"X": 6.25, "Y": 8.85, "Z": 0.1}}
    ]})"));
    // The temporary id and the mode are there as soon as the call returns, before the test pumps
    // any event.
    EXPECT_EQ(model().LoadPreview(elementId), 41);
    EXPECT_EQ(model().Mode(), ModelMode::Preview);
    ASSERT_TRUE(PumpUntilEvent("Model.Loaded"));
    auto elements = model().Elements();
    ASSERT_EQ(elements.size(), 1u);  // neither the other id nor the deck entry
    EXPECT_EQ(elements[0]->Id(), 41);
    EXPECT_EQ(Count("Model.Element.Added"), 1u);
    ASSERT_TRUE(model().Info());
    EXPECT_EQ(model().Info()->Title, "Ace");
    EXPECT_EQ(model().Info()->TitleImageUrl, "http://img.local/ace.png");
    // The sizes are shown with one decimal, width by height, and the thickness is left out. 6.25
    // lies exactly between 6.2 and 6.3 and has to go up; rounding halves to the even digit would
    // give 6.2.
    EXPECT_EQ(model().Info()->Description, "Cards, 6.3x8.9 cm");
    EXPECT_EQ(model().Info()->Description2, "");
}

TEST_F(ElementLoadingTest, PreviewWithoutTheElementsEntryLoadsAnEmptyModel) {
    // The reply is valid but describes element 8, not the 9 that was asked for. This ends as a
    // normal load with nothing in it, so the wait is for Model.Loaded and not for an error event,
    // and no info is set.
    server.Script("/api/elements/9/manifest",
                  ScriptedReply::Ok(R"({"Manifest": [{"ElementId": 8, "ElementType": 1, "Representation": 10}]})"));
    model().LoadPreview(9);
    ASSERT_TRUE(PumpUntilEvent("Model.Loaded"));
    EXPECT_TRUE(model().Elements().empty());
    EXPECT_FALSE(model().Info());
}

// Two failures with different endings: a failed request ends in ElementLoadingError, while a
// refused description still ends in Model.Loaded and shows only through its error and notification
// events.
TEST_F(ElementLoadingTest, PreviewFailuresAreReportedByTheirEvents) {
    server.Script("/api/elements/9/manifest", ScriptedReply::WithStatus(500));
    model().LoadPreview(9);
    ASSERT_TRUE(PumpUntilEvent("Model.Error.ElementLoadingError"));
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Failed to load element. ElementId: '9'"));
    EXPECT_TRUE(model().Elements().empty());

    // A description without content is refused with the publishing notice.
    server.Script("/api/elements/10/manifest",
                  ScriptedReply::Ok(R"({"Manifest": [{"ElementId": 10, "ElementType": 1, "Representation": 0}]})"));
    // The request itself succeeds this time. The entry has the right id and type and differs from
    // an accepted one by its Representation of 0.
    model().LoadPreview(10);
    ASSERT_TRUE(PumpUntilEvent("Model.Loaded"));
    EXPECT_EQ(Count("Model.Error.CreateSetupElementError"), 1u);
    EXPECT_EQ(Count("Model.System.Notification"), 1u);
    EXPECT_TRUE(model().Elements().empty());
}

// A new element of a setup takes two requests in a fixed order: first the service creates the
// setup element and returns its persistent id, then the manifest of the described element is
// fetched. The element ends up with both ids, 901 as its own and the temporary one beside it.
TEST_F(ElementLoadingTest, ANewSetupElementGetsItsPersistentIdFromTheService) {
    LoadSetup("", "", R"({"Position": 1, "Color": 1})");
    // The path carries the setup's public id 55, not the 5 it was loaded by. Using the wrong one
    // would miss this reply.
    server.Script("/api/setups/55/elements/create", ScriptedReply::Ok(R"({"Id": 901})"));
    server.Script("/api/elements/100/manifest", ScriptedReply::Ok(R"({"Manifest": [
        {"ElementId": 100, "PublicElementId": 10, "ElementType": 1, "Representation": 10}]})"));
    const size_t added = Count("Model.Element.Added");
    const int32_t temporaryId = model().GenerateTemporarlyElementId();
    // The coordinates have more decimals than the model keeps. Rounding to thousandths takes
    // 1.2344 down to 1.234 and 2.0006 up to 2.001, so cutting the digits off would fail on the
    // second.
    auto action = std::make_shared<Model::LoadElementAction>(&model(), 100, temporaryId, Vector3{1.2344f, 0, 2.0006f},
                                                             std::nullopt, std::nullopt, false, false);
    action->Execute();
    ASSERT_TRUE(PumpUntilEvent("Model.Element.Added", added + 1));
    auto requests = server.Requests();
    // Request 0 is the setup's manifest from LoadSetup, which puts the creation at 1 and the
    // element's manifest at 2. The size is asserted first because the indexing below does not
    // check it.
    ASSERT_GE(requests.size(), 3u);
    EXPECT_EQ(requests[1].Method, "POST");
    EXPECT_EQ(requests[1].Path, "/api/setups/55/elements/create");
    EXPECT_EQ(requests[2].Path, "/api/elements/100/manifest");
    auto element = model().Elements().back();
    EXPECT_EQ(element->Id(), 901);
    EXPECT_EQ(element->TemporarlyId(), temporaryId);
    EXPECT_FLOAT_EQ(element->State()->Position().X, 1.234f);
    EXPECT_FLOAT_EQ(element->State()->Position().Z, 2.001f);
    EXPECT_TRUE(log->Contains(LogLevel::Debug, "Created new setup element. Id: '901', ElementId: '100'"));
}

// Two seats give two colours, 1 and 3. The first two areas take them in seat order and the third
// finds none free, so it is refused with an error and adds no element.
TEST_F(ElementLoadingTest, HiddenAreasTakeAFreeSeatColourAndAreRefusedWhenNoneIsLeft) {
    LoadSetup("", "", R"({"Position": 1, "Color": 1}, {"Position": 2, "Color": 3})");
    server.Script("/api/elements/49/manifest", ScriptedReply::Ok(R"({"Manifest": [
        {"ElementId": 49, "PublicElementId": 490, "ElementType": 49, "Representation": 10}]})"));
    // Each load is waited for before the next begins, which keeps the order in which colours are
    // handed out fixed.
    for (int32_t id : {20, 21, 22}) {
        auto action = std::make_shared<Model::LoadElementAction>(&model(), 49, id, std::nullopt, std::nullopt,
                                                                 std::nullopt, false, false);
        action->Execute();
        ASSERT_TRUE(PumpUntil([&] {
            EventManager::Instance().ProcessQueue();
            // Additions and refusals are summed so that the refused third area ends its wait too.
            // The total needed is 1 for id 20, 2 for 21 and 3 for 22, which relies on the empty
            // setup having added nothing before the loop.
            return Count("Model.Element.Added") + Count("Model.Error.CreateSetupElementError") >= size_t(id - 19);
        }));
    }
    std::vector<SeatColor> colors;
    // The cast gives null for elements of other kinds, so only hidden areas contribute a colour,
    // in the model's order.
    for (const auto& element : model().Elements())
        if (auto area = std::dynamic_pointer_cast<HiddenArea>(element)) colors.push_back(area->ColorId());
    EXPECT_EQ(colors, (std::vector<SeatColor>{SeatColor::Blue, static_cast<SeatColor>(3)}));
    EXPECT_EQ(Count("Model.Error.CreateSetupElementError"), 1u);
}

// The upgrade picks elements by public id and type together, and skips those already at the new
// version. Of the four, 1 and 2 match; 3 shares the public id 10 but has type 3, and 4 already
// uses 101. That gives the '2' in the log line.
TEST_F(ElementLoadingTest, UpgradeSwapsTheNewVersionIntoOlderCopiesInSetupMode) {
    LoadSetup(R"({"ElementId": 100, "PublicElementId": 10, "ElementType": 1, "Representation": 10},
                 {"ElementId": 200, "PublicElementId": 10, "ElementType": 3, "Representation": 10},
                 {"ElementId": 101, "PublicElementId": 10, "ElementType": 1, "Representation": 10})",
              R"({"GameSetupElementId": 1, "ElementId": 100, "Properties": ""},
                 {"GameSetupElementId": 2, "ElementId": 100, "Properties": ""},
                 {"GameSetupElementId": 3, "ElementId": 200, "Properties": ""},
                 {"GameSetupElementId": 4, "ElementId": 101, "Properties": ""})",
              "");
    // Again a deck entry with the same id comes first. Were it taken as the new version, the two
    // cards would not match its type, or would end up with it.
    server.Script("/api/elements/101/manifest", ScriptedReply::Ok(R"({"Manifest": [
        {"ElementId": 101, "PublicElementId": 10, "ElementType": 50, "Representation": 10},
        {"ElementId": 101, "PublicElementId": 10, "ElementName": "Card v2", "ElementType": 1, "Representation": 10}]})"));
    const size_t empty = Count("Model.Empty");
    const size_t loaded = Count("Model.Loaded");
    // The manifest pointers are kept so that the untouched elements can be compared by identity:
    // they must still hold the very same object, not just an equal one.
    std::vector<std::shared_ptr<ManifestInfo>> before;
    for (const auto& e : model().Elements()) before.push_back(e->Manifest());

    // The test's own pointer to the action ends with this statement, so the action must be kept
    // alive by other means until its reply has been handled.
    std::make_shared<UpgradeElementAction>(&model(), 101)->Execute();
    ASSERT_TRUE(PumpUntilEvent("Model.Loaded", loaded + 1));
    auto elements = model().Elements();
    ASSERT_EQ(elements.size(), 4u);
    EXPECT_EQ(elements[0]->Manifest()->ElementId, 101);
    EXPECT_EQ(elements[0]->Manifest()->ElementName, "Card v2");
    EXPECT_EQ(elements[0]->Manifest()->ElementType, GameElementType::Cards);
    EXPECT_EQ(elements[1]->Manifest()->ElementId, 101);
    EXPECT_EQ(elements[2]->Manifest(), before[2]);  // another kind with the same public id
    EXPECT_EQ(elements[3]->Manifest(), before[3]);  // already the new version
    // The upgrade empties the model once and loads it once more, with all four elements back in
    // their old order.
    EXPECT_EQ(Count("Model.Empty"), empty + 1);
    EXPECT_TRUE(log->Contains(LogLevel::Debug, "Successfully upgraded '2' element(s)."));
}

// Execution gets as far as the reply and stops there: the new description is refused for its
// Representation of 0, so the existing element keeps version 100. The user gets the same
// notification as in a refused preview.
TEST_F(ElementLoadingTest, UpgradeOfADescriptionWithoutContentUpgradesNothing) {
    LoadSetup(R"({"ElementId": 100, "PublicElementId": 10, "ElementType": 1, "Representation": 10})",
              R"({"GameSetupElementId": 1, "ElementId": 100, "Properties": ""})", "");
    server.Script("/api/elements/101/manifest", ScriptedReply::Ok(R"({"Manifest": [
        {"ElementId": 101, "PublicElementId": 10, "ElementType": 1, "Representation": 0}]})"));
    auto action = std::make_shared<UpgradeElementAction>(&model(), 101);
    action->Execute();
    ASSERT_TRUE(PumpUntilEvent("Model.Error.CreateSetupElementError"));
    EXPECT_EQ(Count("Model.System.Notification"), 1u);
    EXPECT_EQ(model().Elements()[0]->Manifest()->ElementId, 100);
    EXPECT_TRUE(log->Contains(LogLevel::Warn, "There is no element(s) to upgrade. ElementId: '101'."));
    // The request succeeded, so the error line carries no request error.
    for (const auto& line : log->Texts(LogLevel::Error)) {
        // The search finds the line by its beginning, and the comparison then covers the whole
        // text, so anything appended to it fails the test.
        if (line.find("Failed to upgrade setup element") != std::string::npos) {
            EXPECT_EQ(line, "Failed to upgrade setup element: element manifest is empty. ElementId: '101'");
        }
    }
}

// A preview puts the model in a mode other than setup. The empty manifest is enough, since only
// the mode matters here.
TEST_F(ElementLoadingTest, UpgradeOutsideSetupModeMakesNoRequest) {
    server.Script("/api/elements/9/manifest", ScriptedReply::Ok(R"({"Manifest": []})"));
    model().LoadPreview(9);
    ASSERT_TRUE(PumpUntilEvent("Model.Loaded"));
    // Taken after the preview has finished, so that its own request is not counted against the
    // upgrade.
    const size_t requests = server.RequestCount();
    std::make_shared<UpgradeElementAction>(&model(), 101)->Execute();
    // No event announces that nothing was sent, so the test allows some time for an unwanted
    // request to reach the server.
    Settle(50);
    EXPECT_EQ(server.RequestCount(), requests);
}

}  // namespace
}  // namespace cv::test

namespace cv::test {
namespace {

// Starts each test from a loaded, started setup without elements, with the manifests already
// scripted. Tests then add elements one at a time through Add, which returns only when the outcome
// of that element is known, so each rule is checked against a settled model.
class CompositionTest : public LoadingTest {
protected:
    // The base set-up comes first because the server and the model are used right after it. Start
    // follows the Model.Loaded wait, so the setup is complete by then.
    void SetUp() override {
        LoadingTest::SetUp();
        server.Script("/api/setups/5/manifest", ScriptedReply::Ok(R"({"SetupId": 5, "SetupPublicId": 55})"));
        model().LoadSetup(5);
        ASSERT_TRUE(PumpUntilEvent("Model.Loaded"));
        model().Start();  // as the application does once the scene is built
        Serve(40, 40);
        Serve(41, 40);
        Serve(48, 48);
        Serve(49, 48);
        Serve(45, 45);
        // Two candidate ids here set the limit of two copies that the random element test relies
        // on.
        Serve(30, 30, R"(, "PublicElementId": 300, "RandomElementInfo": {"ElementsType": 1, "ElementIds": [1, 2]})");
    }
    // The extra text goes inside the entry, straight after its last field, so it has to begin with
    // a comma. Left out, the entry is just id, type and Representation.
    void Serve(int64_t id, int type, const std::string& extra = "") {
        server.Script("/api/elements/" + std::to_string(id) + "/manifest",
                      ScriptedReply::Ok(R"({"Manifest": [{"ElementId": )" + std::to_string(id) +
                                        R"(, "ElementType": )" + std::to_string(type) +
                                        R"(, "Representation": 10)" + extra + "}]}"));
    }
    // Loads one element under a fresh non-negative id and waits for its outcome.
    void Add(int64_t elementId) {
        // Compared with the later total, this tells a new outcome from those of earlier calls.
        const size_t before = Outcomes();
        auto action = std::make_shared<Model::LoadElementAction>(&model(), elementId, ++_nextId, std::nullopt,
                                                                 std::nullopt, std::nullopt, false, false);
        action->Execute();
        ASSERT_TRUE(PumpUntil([&] {
            EventManager::Instance().ProcessQueue();
            // An added element, either error, or the log line for this element id ends the wait. A
            // refusal thus returns promptly instead of running into the timeout.
            return Outcomes() > before || log->ContainsAny("Element loaded: '" + std::to_string(elementId) + "'");
        }));
        // Tests add the same description more than once. Without clearing, the line logged for the
        // first copy would end the wait for the second before it had loaded.
        log->Clear();
    }
    size_t Outcomes() const {
        return Count("Model.Element.Added") + Count("Model.Error.CreateSetupElementError") +
               Count("Model.Error.ExeededRandomElementNumber");
    }
    // Lists the description each element was made from, in the model's order. Copies show up once
    // each, so two elements of 30 give {30, 30}.
    std::vector<int64_t> Descriptions() {
        std::vector<int64_t> ids;
        for (const auto& e : model().Elements()) ids.push_back(e->Manifest()->ElementId);
        return ids;
    }
    // Raised before use, so the first element added gets 101.
    int32_t _nextId = 100;
};

// The old table, surface or sky goes through the element's own removal (the remove command);
// the model's references are cleared here whatever that removal did.
TEST_F(CompositionTest, OneTableOneSurfaceAndOneSkyPerTable) {
    // The steps build on each other: the sky must already be present when the table is replaced
    // and when the surface arrives, or its survival and its removal would prove nothing.
    Add(40);
    Add(45);
    ASSERT_TRUE(model().Table());
    ASSERT_TRUE(model().GameSkybox());
    // A new table replaces the table and keeps the sky.
    Add(41);
    ASSERT_TRUE(model().Table());
    // A table merely being present would also hold for the old one; the description id shows that
    // 41 took the place of 40.
    EXPECT_EQ(model().Table()->Manifest()->ElementId, 41);
    EXPECT_TRUE(model().GameSkybox());
    // A surface clears the table and the sky.
    Add(48);
    EXPECT_FALSE(model().Table());
    EXPECT_FALSE(model().GameSkybox());
    EXPECT_EQ(Descriptions().back(), 48);
    // No sky on a surface.
    const size_t elements = model().Elements().size();
    // A refused sky must leave the element count as it was. The single error counted at the end
    // also shows that the replacements before it raised none.
    Add(45);
    EXPECT_EQ(model().Elements().size(), elements);
    EXPECT_FALSE(model().GameSkybox());
    EXPECT_EQ(Count("Model.Error.CreateSetupElementError"), 1u);
}

// The first two copies use up both candidates. The third leaves the list unchanged and is reported
// by an event of its own, along with one notification.
TEST_F(CompositionTest, ARandomElementIsLimitedToItsNumberOfCandidates) {
    Add(30);
    Add(30);
    EXPECT_EQ(Descriptions(), (std::vector<int64_t>{30, 30}));
    Add(30);
    EXPECT_EQ(Descriptions(), (std::vector<int64_t>{30, 30}));
    EXPECT_EQ(Count("Model.Error.ExeededRandomElementNumber"), 1u);
    EXPECT_EQ(Count("Model.System.Notification"), 1u);
}

}  // namespace
}  // namespace cv::test

namespace cv::test {
namespace {

// A drop whose load ends without an element and without an error of its own still reports
// the failure with the drop's temporary id, so its placeholder goes.
TEST_F(ElementLoadingTest, ALoadThatAddsNothingReportsALoadingErrorWithTheTemporaryId) {
    // The mode is set directly and no setup is loaded, so the second reply describes a random
    // element for which the model has no setup.
    model().SetMode(ModelMode::Game);
    const std::vector<std::pair<const char*, const char*>> replies = {
        {"an empty reply", R"({"Manifest": []})"},
        {"a random element outside the setup", R"({"Manifest": [{"ElementId": 31, "ElementType": 30, "Representation": 10}]})"},
    };
    size_t n = 0;
    for (const auto& [name, body] : replies) {
        // Scripted anew in each round on the same path, so that each drop receives its own reply.
        server.Script("/api/elements/31/manifest", ScriptedReply::Ok(body));
        const int32_t temporaryId = model().AddElement(31, Vector3{}, Vector3{}, Vector3{});
        // The count rises with each round, 1 and then 2, so the first round's error cannot end the
        // second wait.
        ASSERT_TRUE(PumpUntilEvent("Model.Error.ElementLoadingError", ++n)) << name;
        std::optional<std::any> args;
        // The loop keeps overwriting its result, which leaves the latest matching event: the one
        // from this round.
        for (const auto& e : recorder->Received())
            if (e->Name() == "Model.Error.ElementLoadingError") args = e->Value();
        ASSERT_TRUE(args.has_value());
        // The cast demands the exact stored type. The id travels as 64 bits, so an event carrying
        // a plain int32_t would throw here even with the right number.
        EXPECT_EQ(static_cast<int64_t>(temporaryId), std::any_cast<int64_t>(*args)) << name;
    }
    EXPECT_TRUE(model().Elements().empty());
}

}  // namespace
}  // namespace cv::test
