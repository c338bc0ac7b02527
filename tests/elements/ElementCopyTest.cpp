// Copies and catalogue additions go through the element loader against a local web service.
#include "loading/LoadingFixture.h"
#include "model/elements/Card.h"
#include "model/elements/Element.h"
#include "model/players/Player.h"
#include "service/records/ManifestInfo.h"

namespace cv::test {
namespace {

// Drives duplication and catalogue additions through an asynchronous load: the call on the model
// returns first, and the element appears only after pumping has delivered its description. SetUp
// scripts the manifest reply for element 100, so both tests use that id. Each test takes the count
// of added events before its call and then waits for one more.
class ElementCopyTest : public LoadingTest {
protected:
    void SetUp() override {
        LoadingTest::SetUp();
        model().SetMode(ModelMode::Game);
        server.Script("/api/elements/100/manifest",
                      ScriptedReply::Ok(R"({"Manifest": [{"ElementId": 100, "ElementType": 1, "Representation": 10}]})"));
    }
};

TEST_F(ElementCopyTest, ADuplicateIsAFreshElementBesideTheOriginal) {
    auto card = std::make_shared<Card>();
    auto manifest = std::make_shared<ManifestInfo>();
    manifest->ElementId = 100;
    manifest->ElementType = GameElementType::Cards;
    card->SetManifest(manifest);
    card->SetId(10);
    model().AddElementInternal(card, model().CurrentPlayer());
    card->State()->SetPosition({1, 0, 2});
    card->State()->SetRotation({0, 90, 0});
    card->State()->SetScale({2, 2, 2});
    card->State()->SetLocked(true);

    // Flushes the event of the card added by hand, so that the count taken next already includes
    // it and added + 1 stands for the copy.
    EventManager::Instance().ProcessQueue();
    const size_t added = Count("Model.Element.Added");
    model().DuplicateElementInternal(card);
    EXPECT_EQ(1u, model().Elements().size()) << "the copy arrives with its description";
    ASSERT_TRUE(PumpUntilEvent("Model.Element.Added", added + 1));
    ASSERT_EQ(2u, model().Elements().size());
    auto copy = model().Elements().back();
    EXPECT_NE(card, copy);
    EXPECT_EQ(-1, copy->TemporarlyId());
    // The copy is shifted by 3 on X and Z and by 1 on Y, so (1, 0, 2) becomes (4, 1, 5); rotation
    // and scale carry over unchanged.
    EXPECT_EQ(Vector3(4, 1, 5), copy->State()->Position());
    EXPECT_EQ(Vector3(0, 90, 0), copy->State()->Rotation());
    EXPECT_EQ(Vector3(2, 2, 2), copy->State()->Scale());
    EXPECT_FALSE(copy->IsLocked()) << "nothing else of the state is copied";
    EXPECT_EQ("/api/elements/100/manifest", server.Requests().back().Path);
}

TEST_F(ElementCopyTest, AddElementReturnsTheTemporaryIdBeforeTheElementExists) {
    const size_t added = Count("Model.Element.Added");
    int32_t id = model().AddElement(100, {1, 2, 3}, {}, {1, 1, 1});
    EXPECT_EQ(-1, id);
    EXPECT_TRUE(model().Elements().empty());
    ASSERT_TRUE(PumpUntilEvent("Model.Element.Added", added + 1));
    ASSERT_EQ(1u, model().Elements().size());
    EXPECT_EQ(id, model().Elements().front()->Id());
    EXPECT_EQ(Vector3(1, 2, 3), model().Elements().front()->State()->Position());
    // A null source must be tolerated; the step passes if the call simply returns.
    model().DuplicateElementInternal(nullptr);
}

}  // namespace
}  // namespace cv::test
