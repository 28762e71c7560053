/*
 * Registers small C++ classes and functions with a Lua state, runs scripts against them and checks
 * what crosses over: calls, values, errors and the lifetime of objects. Most tests begin with
 * `DeclareAnimal` from the fixture and add the classes or libraries they need. A handle in Lua can
 * die before its object does, through `EndUse`, and objects that Lua has collected are destroyed
 * in a separate step, `ReleaseCollected`; the tests of lifetime rest on that order.
 */
#include <map>

#include "platform/base/error.h"
#include "platform/base/json.h"
#include "platform/base/ordered_map.h"
#include "platform/lua/catalogue.h"
#include "platform/lua/glue.h"
#include "platform/lua/list_proxy.h"
#include "support/lua.h"

namespace vyr {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

enum class Mood { Calm, Wild = 7 };

/// Puts the shared base at an offset.
struct Tagged {
    virtual ~Tagged() = default;
    std::string tag = "none";
};

// `Tagged` comes first and has data, so the `SharedObject` part does not start where `Animal`
// does. A conversion that kept the raw address would read the wrong bytes.
struct Animal : Tagged, SharedObject {
    static inline int sCount = 0;

    explicit Animal(int legs = 4) : legs(legs) {}
    // This can run script code in the middle of the destruction, which the release step has to
    // cope with.
    ~Animal() override { on_gone(); }
    virtual std::string Sound() const { return "?"; }
    int Walk(int steps, const std::string& where) { return steps * legs + static_cast<int>(where.size()); }

    int legs;
    Mood mood = Mood::Calm;
    std::vector<int> scores;
    Event<int> on_fed;
    lua::Function on_gone;
};

struct Dog : Animal {
    std::string Sound() const override { return "woof"; }
};

struct Puppy : Dog {};

struct Note {
    std::string text;
};

// Hands a value from Lua straight back, so one call shows the conversion both ways:
// `Same<uint8_t>` turns 300 into 255.
template <class T>
T Same(T value) {
    return value;
}

class Binding : public LuaTest {
protected:
    // Called by the tests and not by the fixture's set-up, since one of them needs handles and
    // derived classes that exist before `Animal` is declared.
    void DeclareAnimal() {
        // The names in parentheses are parameter names for the reference, and their number must
        // match the function. `Feed` without an amount takes 1. `scores` hands out a proxy on the
        // object's own list, not a copy.
        lua.Class<Animal>("Animal")
            .Constructor<>()
            .Constructor<int>("legs")
            .Method("Sound", &Animal::Sound)
            .Method("Walk(steps, where)", &Animal::Walk)
            .Method("Feed(amount)",
                    [](Animal* animal, std::optional<int> amount) { animal->on_fed(amount.value_or(1)); })
            .Method("Fail", [](Animal&) { throw Error("too {0}", "tired"); })
            .Field("legs", &Animal::legs)
            .Field("tag", &Animal::tag)
            .Field("mood", &Animal::mood)
            .Field("onFed", &Animal::on_fed)
            .Field("onGone", &Animal::on_gone)
            .Property("sound", &Animal::Sound)
            .Property("scores", [](Animal& animal) { return lua::ListProxy(animal, animal.scores); })
            .StaticField("count", &Animal::sCount)
            .Constant("Wild", Mood::Wild);
    }
};

TEST_F(Binding, MembersReachTheObject) {
    DeclareAnimal();
    // `Walk` gives 2 * 3 + 4 = 10, as "home" has 4 letters. Reading an unknown member gives nil,
    // `legs` belongs to objects and not to the class, and a function that a script adds to the
    // class works as a method.
    Run(R"(
        a = Animal.New(3)
        assert(a:Walk(2, "home") == 10 and a.legs == 3 and a.tag == "none" and a.unknown == nil)
        a.legs, a.tag, a.mood, Animal.count = 2, "x\0y", Animal.Wild, 5
        assert(Animal().legs == 4 and Animal.legs == nil and a.GetClassType() == Animal)
        function Animal:Twice() return self.legs * 2 end
        assert(a:Twice() == 4)
    )");
    const Animal* animal = Eval<Animal*>("a");
    EXPECT_EQ(animal->tag, std::string("x\0y", 3));
    EXPECT_EQ(animal->mood, Mood::Wild);
    EXPECT_EQ(Animal::sCount, 5);
}

TEST_F(Binding, ErrorsNameClassMemberAndArgument) {
    DeclareAnimal();
    Run("a = Animal.New()");
    // Arguments are counted without self, so the table in `a:Walk(1, {})` is number 2. With a dot
    // in place of the colon, the 1 is taken for self. Reading an unknown field is allowed, but
    // writing one is an error.
    const std::pair<const char*, const char*> cases[] = {
        {"a:Walk(1, {})", "test:1: Animal.Walk: bad argument #2 (string expected, got table)"},
        {"a:Walk(1)", "Animal.Walk: bad argument #2 (string expected, got no value)"},
        {"a:Walk(1, '', 3)", "Animal.Walk: bad argument #3 (no value expected, got number)"},
        {"a.Walk(1, '')", "Animal.Walk: bad self (Animal expected, got number)"},
        {"a.Feed(nil)", "Animal.Feed: bad self (Animal expected, got nil)"},
        {"a.Sound(Vector3())", "got Vector3"},
        {"a.Sound(io.stdout)", "got userdata"},
        {"a.Sound(newproxy(true))", "got userdata"},
        {"Animal.New(true)", "Animal.New: bad argument #1 (integer expected, got boolean)"},
        {"a.legs = 'many'", "Animal.legs: bad argument #1 (integer expected, got string)"},
        {"a.sound = ''", "Animal.sound: cannot be written"},
        {"Animal.Wild = 1", "Animal.Wild: cannot be written"},
        {"a.wings = 2", "Animal has no field 'wings'"},
        {"a:Fail()", "Animal.Fail: too tired"},
    };
    for (const auto& [chunk, message] : cases) EXPECT_THAT(ErrorOf(chunk), HasSubstr(message));
}

TEST_F(Binding, OverloadsResolveByCountThenType) {
    DeclareAnimal();
    // The order of registration does not decide: 1 goes to the integer version though the text
    // version comes first. A pointer accepts nil, so `F(1, nil)` is "two". `lua::Args` keeps nils
    // at the end: 1, nil, nil count as 3.
    lua.Library("Pick")
        .Function("F", [](std::string) { return "text"; })
        .Function("F", [](int, Animal*) { return "two"; })
        .Function("F", [](int) { return "int"; })
        .Function("F", [](float) { return "float"; })
        .Function("F", [](Animal&, std::optional<bool>) { return "animal"; })
        .Function("F", [](bool, lua::Args rest) { return rest; });
    Run(R"(
        assert(Pick.F("1") == "text" and Pick.F(1) == "int" and Pick.F(1.5) == "float")
        assert(Pick.F(1, nil) == "two" and Pick.F("1", Animal()) == "two" and Pick.F(Animal()) == "animal")
        assert(select("#", Pick.F(true, 1, nil, nil)) == 3 and select("#", Pick.F(true)) == 0)
    )");
    EXPECT_THAT(ErrorOf("Pick.F({})"), HasSubstr("Pick.F: bad arguments ((string) or (integer, Animal?) or"));
}

TEST_F(Binding, NumbersConvertSafely) {
    lua.Library("N").Function("Int", &Same<int>).Function("Byte", &Same<uint8_t>).Function("Mask", &Same<uint32_t>);
    // Opening the library again adds to it.
    lua.Library("N").Function("Long", &Same<int64_t>).Function("Float", &Same<float>);
    // Integers out of range stop at the nearest bound, fractions are cut towards zero and NaN
    // becomes 0. The exception is -1 as a `uint32_t`, which wraps to 2^32 - 1. The largest
    // `int64_t` has no exact double and comes back as 2^63.
    Run(R"(
        assert(N.Int(0/0) == 0 and N.Int(1e300) == 2^31 - 1 and N.Int(-1/0) == -2^31 and N.Int(-2.9) == -2)
        assert(N.Byte(300) == 255 and N.Mask(-1) == 2^32 - 1 and N.Mask(0/0) == 0 and N.Int("12") == 12)
        assert(N.Long(2^53) == 2^53 and N.Long(1e300) == 2^63 and N.Float(1e300) == 1/0)
    )");
}

TEST_F(Binding, TablesAndValuesCrossAsCopies) {
    lua.Class<Note>("Note").Constructor<std::string>().Field("text", &Note::text);
    lua.Library("T")
        .Function("Jagged", &Same<std::vector<std::vector<std::string>>>)
        .Function("Map", &Same<OrderedMap<std::string, int>>)
        .Function("Notes", &Same<std::map<int, Note>>)
        .Function("Json", &Same<Json>)
        .Function("Dump", [](const Json& json) { return json.dump(); })
        .Function("Split", [](int n) { return std::tuple(n / 10, n % 10, "done"); });
    // A number in a list of strings becomes text, nil becomes an empty list, and the places in a
    // Lua array become the keys "1" and "2" of a map. `T.Notes` returns copies, so the later
    // change to `note` does not reach `copy`.
    Run(R"(
        assert(T.Jagged({{"a"}, {}, {"b", 5}})[3][2] == "5" and #T.Jagged(nil) == 0)
        local map = T.Map({10, 20, x = 30})
        assert(map["1"] == 10 and map["2"] == 20 and map.x == 30)
        local note = Note("first")
        local copy = T.Notes({[4] = note})[4]
        note.text = "second"
        assert(copy.text == "first")
        assert(T.Dump({b = {1, 2.5, "x"}, a = true}) == '{"a":true,"b":[1,2.5,"x"]}' and T.Json({a = {7}}).a[1] == 7)
        assert(table.concat({T.Split(42)}, " ") == "4 2 done")
    )");
    EXPECT_THAT(ErrorOf("T.Jagged({{true}})"), HasSubstr("{{string}} expected"));
    EXPECT_THAT(ErrorOf("local t = {} t.a, t.b = t, t T.Json(t)"), HasSubstr("cyclic"));
    // There is no cycle here, but each table refers twice to the one below it, so 60 levels would
    // unfold into 2^60 branches. Only a limit on size stops this.
    EXPECT_THAT(ErrorOf("local t = {} for i = 1, 60 do t = {t, t} end T.Json(t)"), HasSubstr("too large"));
}

TEST_F(Binding, ListProxyChangesTheListInPlaceAndHoldsItsOwner) {
    DeclareAnimal();
    // Indices start at 1, and writing one past the end appends. The list goes 1; 1 2; 3 1 2; 3 4
    // 2; 3 4 2 5; 3 4 5. Reading past the end gives nil, but removing there is an error.
    Run(R"(
        a = Animal()
        list = a.scores
        list:Add(1); list[2] = 2; list:Insert(1, 3); list[2] = 4; list:Add(5); list:RemoveAt(3)
        assert(#list == 3 and list[1] == 3 and list[4] == nil and not pcall(list.RemoveAt, list, 4))
    )");
    EXPECT_THAT(Eval<Animal*>("a")->scores, ElementsAre(3, 4, 5));
    // The release step has to follow the collection, or the animal would still exist whether or
    // not `list` held it.
    Run("a = nil collectgarbage()");
    lua.ReleaseCollected();
    EXPECT_EQ(Eval<int>("list[3]"), 5);
}

TEST_F(Binding, ClassesMayBeDeclaredInAnyOrderAndAfterTheirInstances) {
    const std::shared_ptr<Animal> puppy = std::make_shared<Puppy>();
    // The handle is made before any class is declared, and `Puppy` never is. It gains the members
    // of its declared bases as they appear.
    lua.SetGlobal("early", puppy);
    Run("assert(early.legs == nil)");

    // The base is named before it exists. In Lua the chain runs Dog, Singleton_Dog, Animal, though
    // the C++ `Dog` derives straight from `Animal`, so `legs` stays nil until the last link is
    // declared.
    lua.Class<Dog>("Dog").Base("Singleton_Dog").Method("Fetch", [](Dog&) { return true; });
    Run("assert(early:Fetch() and early.legs == nil and Dog.Instance == nil)");

    lua.Library("Singleton_Dog").Base("Animal").StaticProperty("Instance", [] { return "the dog"; });
    DeclareAnimal();
    // A raw pointer leads to the handle that the object already has, so `late` and `early` are the
    // same value.
    lua.SetGlobal("late", puppy.get());
    Run("assert(rawequal(early, late) and early:Sound() == 'woof' and early:Fetch() and Dog.Instance == 'the dog')");
    EXPECT_THAT(ErrorOf("Dog.Fetch(Animal())"), HasSubstr("Dog expected, got Animal"));
    EXPECT_TRUE(lua.FindType("Dog")->HasField("legs"));
    EXPECT_FALSE(lua.FindType("Dog")->HasField("sound"));
    EXPECT_FALSE(lua.FindType("Animal")->HasFunction("Fetch"));
}

TEST_F(Binding, ModuleAndClassShareOneTableWhicheverComesFirst) {
    const auto declare_inside = [&](std::string_view module) {
        lua.BeginModule(module);
        lua.Library("Inner").Constant("one", 1);
        lua.EndModule();
    };
    // `Early` is a module before it is a library, and `Late` the other way round. `Inner` must
    // stay inside both and not become a global.
    declare_inside("Early");
    lua.Library("Early").Constant("two", 2);
    lua.Library("Late").Constant("two", 2);
    declare_inside("Late");
    Run("assert(Early.Inner.one + Early.two == 3 and Late.Inner.one + Late.two == 3 and Inner == nil)");
}

TEST_F(Binding, CallbacksCrossBothWays) {
    DeclareAnimal();
    // The total is 1 for `Feed` without an amount, 10 for the next and 100 for the direct call:
    // 111. The call with a table fails at the conversion, before the handler runs, and the last
    // `Feed` finds no handler.
    Run(R"(
        local a, total = Animal(), 0
        assert(a.onFed == nil)
        a.onFed = function(amount) total = total + amount end
        a:Feed(); a:Feed(10); a.onFed(100)
        assert(not pcall(a.onFed, {}))
        a.onFed = nil
        a:Feed()
        assert(total == 111)
    )");
}

TEST_F(Binding, CollectedObjectsAreDestroyedOnlyByTheReleaseStep) {
    DeclareAnimal();
    // The handler makes another animal and collects garbage while the first is being destroyed, so
    // the release step must bear changes in its midst.
    Run("Animal().onGone = function() gone = true; Animal(); collectgarbage() end");
    // Collection alone does not run the destructor, so `gone` is still nil.
    lua.CollectGarbage();
    EXPECT_TRUE(lua.Find("gone").IsNil());
    lua.ReleaseCollected();
    EXPECT_TRUE(Eval<bool>("gone"));
}

TEST_F(Binding, EachUseOfAnObjectHasHandlesOfItsOwnAndTheOldOnesAreDead) {
    DeclareAnimal();
    lua.Class<Dog>("Dog").Base("Animal").Function("Same(dog)", [](std::shared_ptr<Dog> dog) { return dog; });
    const auto dog = std::make_shared<Dog>();
    lua.SetGlobal("old", dog);
    lua.SetGlobal("again", dog);
    Run("assert(rawequal(old, again))");
    // Ends this use but not the object, which `dog` still owns. The handle made so far is dead,
    // and the next `SetGlobal` makes a new one.
    dog->EndUse();
    lua.SetGlobal("new", dog);
    Run(R"(assert(not rawequal(old, new) and new:Sound() == "woof" and rawequal(Dog.Same(new), new))
           assert(tostring(old) == "destroyed Dog"))");
    for (const char* use : {"old:Sound()", "return old.legs", "old.legs = 2"}) {
        EXPECT_THAT(ErrorOf(use), HasSubstr("bad self (Animal expected, got destroyed Dog)")) << use;
    }
    // The parameter may be nil, yet a dead handle is an error and is not taken for nil.
    EXPECT_THAT(ErrorOf("Dog.Same(old)"), HasSubstr("bad argument #1 (Dog? expected, got destroyed Dog)"));
    EXPECT_EQ(dog->legs, 4);
}

TEST_F(Binding, ADeadHandleMayRepeatOnlyTheCallsThatItsClassSpares) {
    DeclareAnimal();
    // On a dead handle the body of `Sit` is skipped, and `IsTired` answers true where a live one
    // gives false. `lua::OrGone` lets a function see a dead handle as empty.
    lua.Class<Dog>("Dog")
        .Base("Animal")
        .Method("Sit", [](Dog& dog) { ++dog.legs; })
        .WhenDead("Sit")
        .Method("IsTired", [](const Dog&) { return false; })
        .WhenDead("IsTired", true)
        .Function("Named(dog)", [](lua::OrGone<Dog> dog) { return std::string(dog ? "dog" : "none"); });
    const auto dog = std::make_shared<Dog>();
    lua.SetGlobal("old", dog);
    Run("dead_animal = Animal.New()");
    Eval<Animal*>("dead_animal")->EndUse();
    dog->EndUse();
    lua.SetGlobal("new", dog);
    Run(R"(old:Sit(); old:Sit()
           assert(old:IsTired() == true and new:IsTired() == false)
           assert(Dog.Named(old) == "none" and Dog.Named(nil) == "none" and Dog.Named(new) == "dog"))");
    // The two calls of `Sit` on the old handle have not reached the object, though it is alive
    // under its new handle.
    EXPECT_EQ(dog->legs, 4);
    // What `Dog` spares holds only for its own dead handles and the named calls; a dead `Animal`
    // is still an error.
    for (const char* use : {"old:Sound()", "return old.legs", "Dog.Sit(dead_animal)", "Dog.Named(dead_animal)"}) {
        EXPECT_THAT(ErrorOf(use), HasSubstr("got destroyed")) << use;
    }
    EXPECT_THAT(ErrorOf("Dog.Sit(Animal.New())"), HasSubstr("bad self (Dog expected, got Animal)"));

    const std::string text = lua::ToMarkdown(lua::Catalogue(lua));
    for (const char* line :
         {"- `self:Sit()` (does nothing on a dead handle)\n",
          "- `self:IsTired()` → `boolean` (`true` on a dead handle)\n", "- `Dog.Named(dog: Dog?)`"}) {
        EXPECT_THAT(text, HasSubstr(line));
    }
    EXPECT_THAT([&] { lua.Class<Dog>("Dog").WhenDead("legs"); },
                testing::ThrowsMessage<Error>(HasSubstr("Dog.legs is to be declared as a method first")));
}

TEST_F(Binding, TamperingWithMetatablesIsHarmless) {
    DeclareAnimal();
    // Asks the C API, which passes over the `__metatable` field that hides the real table from the
    // script's `getmetatable`.
    lua.SetGlobal("real_metatable", lua.NewFunction([](lua_State* L) { return lua_getmetatable(L, 1); }));
    // Takes the functions in the metatables of a handle, a class, a vector and a list, and calls
    // each with no arguments and with every pair of the 11 values: 1 + 2 * 11 * 11 = 243 calls.
    // Their errors are caught and dropped; the test is that the process survives.
    Run(R"(
        local a = Animal()
        assert(getmetatable(a) == false and not pcall(setmetatable, Animal, {}))
        assert(not pcall(debug.setmetatable, a, getmetatable(io.stdout)))
        local values = {a, Animal, Vector3(), a.scores, io.stdout, {}, "legs", "x", "count", 1, 0/0}
        for i = 1, 4 do
            for _, method in pairs(real_metatable(values[i])) do
                pcall(method)
                for _, x in ipairs(values) do
                    for _, y in ipairs(values) do pcall(method, x, y) pcall(method, x, y, x) end
                end
            end
        end
        collected = a
    )");
    lua.ReleaseCollected();
    // After those calls the handle counts as destroyed, though the script still holds it.
    EXPECT_THAT(ErrorOf("return collected:Sound()"), HasSubstr("got destroyed Animal"));
}

TEST_F(Binding, EndlessRecursionThroughGlueIsAnError) {
    DeclareAnimal();
    // Each level runs in a new coroutine with a Lua stack of its own, so it is the nesting of C++
    // calls that grows. The error shows up in the reports and not as a failure of `Run`. Clearing
    // `onFed` breaks the ring in which the animal and its handler hold each other.
    Run("local a = Animal() a.onFed = function() coroutine.wrap(function() a:Feed() end)() end a:Feed() a.onFed = nil");
    EXPECT_THAT(TakeReports(), testing::Contains(HasSubstr("stack overflow")));
}

TEST_F(Binding, ReferenceIsWrittenFromTheGlue) {
    DeclareAnimal();
    // `Note` is not declared in this test, so the reference marks the parameter as unbound.
    lua.Class<Dog>("Dog").Base("Animal").Function("Write", [](const Note&) {});
    const std::string text = lua::ToMarkdown(lua::Catalogue(lua));
    for (const char* line :
         {"- `Animal.New(legs: integer)` → `Animal`\n", "- `self:Walk(steps: integer, where: string)` → `integer`\n",
          "- `self:Feed(amount: integer?)`\n", "- `self.sound`: `string`, read only\n", "- `Animal.Wild` = 7\n",
          "## Dog\n\nInherits [Animal](#animal).", "Write(unbound "}) {
        EXPECT_THAT(text, HasSubstr(line));
    }
    // Names that do not fit the member are a mistake in the glue, found when it is registered.
    EXPECT_THAT([&] { lua.Class<Animal>("Animal").Method("Walk(steps)", &Animal::Walk); },
                testing::ThrowsMessage<Error>(HasSubstr("Animal.Walk names 1 parameters, and it has 2")));
}

}  // namespace
}  // namespace vyr
