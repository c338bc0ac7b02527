// The instance provider of built-in object templates, and the colour shift of element views.
#include <gtest/gtest.h>

#include <set>

#include "base/Errors.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "platform/compose/Injector.h"
#include "scene/mesh/ResourceInstanceProvider.h"
#include "scene/mesh/ShiftColorAction.h"
#include "support/SceneFixture.h"

namespace cv {
namespace {

// Checks that ResourceInstanceProvider makes a new scene object from a registered template on each
// request, both directly and bound in the Injector, and that ShiftColor passes a material's colour
// through a function. SetUp registers fx/Spark; fx/None stays unregistered and serves as the
// failing case.
class ResourceInstanceProviderTest : public test::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        ObjectTemplate spark;
        spark.Name = "Spark";
        // A scale other than one, so that the objects' scale of one shows that the template's is
        // not applied.
        spark.Scale = Vec3(3);
        Templates::Register("fx/Spark", spark);
    }
};

TEST_F(ResourceInstanceProviderTest, EachRequestIsANewNumberedObjectOnTheLayer) {
    ResourceInstanceProvider provider("fx/Spark", 8);
    std::set<GameObject*> made;
    for (const char* name : {"fx/Spark_0", "fx/Spark_1", "fx/Spark_2"}) {
        auto instance = provider.GetInstance<GameObject>();
        ASSERT_TRUE(instance);
        EXPECT_EQ(instance->Name(), name);
        EXPECT_EQ(instance->Layer(), 8);
        // The template is made at its own scale of one.
        EXPECT_TRUE(Approximately(instance->GetTransform().LocalScale(), Vec3(1)));
        made.insert(instance.get());
    }
    EXPECT_EQ(made.size(), 3u);
    EXPECT_THROW(provider.GetInstance<Camera>(), InvalidCastException);
    // Three objects plus the refused Camera: the request is counted before the type is checked, so
    // a failed cast still uses up a number.
    EXPECT_EQ(provider.Counter(), 4);
}

TEST_F(ResourceInstanceProviderTest, WithoutItsTemplateItMakesNothingAndCountsNothing) {
    ResourceInstanceProvider provider("fx/None", 8);
    EXPECT_FALSE(provider.GetInstance<GameObject>());
    EXPECT_EQ(provider.Counter(), 0);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "fx/None"));
}

TEST_F(ResourceInstanceProviderTest, TheContainerInjectsWhatTheProviderMakesNext) {
    Injector injector;
    injector.BindProvider<GameObject>(std::make_shared<ResourceInstanceProvider>("fx/Spark", 2));
    EXPECT_EQ(injector.Get<GameObject>()->Name(), "fx/Spark_0");
    EXPECT_EQ(injector.Get<GameObject>()->Name(), "fx/Spark_1");
    // A second binding for the same type replaces the first. Its provider returns null, which the
    // injector turns into an exception.
    injector.BindProvider<GameObject>(std::make_shared<ResourceInstanceProvider>("fx/None", 2));
    EXPECT_THROW(injector.Get<GameObject>(), InjectionException);
}

TEST(ShiftColorTest, TheShifterGetsTheColourAndSetsWhatItReturns) {
    Material material;
    material.SetColor(Vec4(0.5f, 0.4f, 0.2f, 1));
    ShiftColor(material, [](const Vec4& color) { return color; });
    EXPECT_EQ(material.Color(), Vec4(0.5f, 0.4f, 0.2f, 1));
    // Red, green and blue double, 0.5 to 1, 0.4 to 0.8 and 0.2 to 0.4, while alpha is passed on as
    // it was.
    ShiftColor(material, [](const Vec4& color) { return Vec4(Vec3(color) * 2.0f, color.a); });
    EXPECT_EQ(material.Color(), Vec4(1, 0.8f, 0.4f, 1));
    // Without a shifter the material keeps its colour.
    ShiftColor(material, nullptr);
    EXPECT_EQ(material.Color(), Vec4(1, 0.8f, 0.4f, 1));
}

}  // namespace
}  // namespace cv
