#include "recorder.h"

#include "platform/engine.h"
#include "support/frames.h"

#include <gtest/gtest.h>

namespace dt::test {
namespace {

class OperationsTest : public ::testing::Test {
protected:
    std::vector<std::string> journal;
    // The members below refer into engine, and the recorder also into journal, so both have to be
    // declared first.
    Engine engine{};
    World& world = engine.world();
    Recorder& recorder = world.create("R").add<Recorder>(journal, "r");
};

TEST_F(OperationsTest, BoundOperationsTakeTheirFixedArgument)
{
    struct Case {
        const char* operation;
        Argument argument;
        const char* expected;
    };
    // Scale given the int 2 journals 2.000000: the integer reaches it as a float.
    const Case cases[] = {
        {"Ping", {}, "r:Ping"},
        {"Count", 3, "r:Count 3"},
        {"Scale", 0.5f, "r:Scale 0.500000"},
        {"Scale", 2, "r:Scale 2.000000"},
        {"Say", std::string("hello"), "r:Say hello"},
    };
    for (const auto& c : cases) {
        journal.clear();
        EXPECT_TRUE(world.call(Binding{Ref<Component>(recorder), c.operation, c.argument}));
        EXPECT_EQ(journal, std::vector<std::string>{c.expected}) << c.operation;
    }
}

TEST_F(OperationsTest, RegistryIsPerClassAndNamedAfterIt)
{
    EXPECT_EQ(recorder.className(), "Recorder");
    EXPECT_NE(recorder.operations().find("Ping"), nullptr);
    EXPECT_EQ(recorder.operations().find("ping"), nullptr) << "names are case-sensitive";
    struct Plain : Component {};
    auto& plain = world.create("P").add<Plain>();
    // Plain declares no operations, so finding Ping here would mean that classes share a registry.
    EXPECT_EQ(plain.operations().find("Ping"), nullptr);
}

TEST_F(OperationsTest, UnknownNamesAndWrongArgumentsAreErrors)
{
    EXPECT_THROW(world.call(recorder, "Missing"), std::invalid_argument);
    EXPECT_THROW(world.call(recorder, "Count", std::string("x")), std::invalid_argument);
    EXPECT_THROW(world.call(recorder, "Ping", 1), std::invalid_argument);
}

TEST(OperationsInPlay, UnknownNamesAreLoggedAndSkipped)
{
    EngineOptions options;
    options.unknownOperation = UnknownOperation::Log;
    std::vector<std::string> journal;
    Engine engine(options);
    auto& recorder = engine.world().create("R").add<Recorder>(journal, "r");
    EXPECT_FALSE(engine.world().call(recorder, "Missing"));
    EXPECT_TRUE(engine.log().contains("Recorder has no operation \"Missing\""));
}

TEST_F(OperationsTest, AnEmptyBindingTargetDoesNothing)
{
    Binding binding{Ref<Component>(recorder), "Ping", {}};
    world.destroy(recorder.object());
    engine.frame(frameSeconds);
    EXPECT_FALSE(world.call(binding));
}

TEST_F(OperationsTest, CallOnObjectReachesEveryComponentThatHasTheOperation)
{
    SceneObject& o = recorder.object();
    o.add<Recorder>(journal, "second");
    struct Bystander : Component {};
    // Has no Count and is passed over without an error, unlike a name that no component has.
    o.add<Bystander>();
    journal.clear();
    EXPECT_TRUE(world.callOnObject(o, "Count", 2));
    EXPECT_EQ(journal, (std::vector<std::string>{"r:Count 2", "second:Count 2"}));
    EXPECT_THROW(world.callOnObject(o, "Nothing"), std::invalid_argument);
}

} // namespace
} // namespace dt::test
