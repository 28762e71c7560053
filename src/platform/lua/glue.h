#pragma once

#include <lua.hpp>

#include "platform/engine/object/asset.h"
#include "platform/lua/binding/signature.h"
#include "platform/lua/convert/callbacks.h"
#include "platform/lua/convert/json.h"
#include "platform/lua/state.h"

// What glue files include. Glue declares a class, a line to a member:
//
//     lua.Class<Lamp>("Lamp").Base("Singleton_Lamp").Constructor<int>("watts")
//         .Method("Dim(to)", &Lamp::Dim)
//         .Method("Dim(to, time)", [](Lamp& lamp, float to, std::optional<float> time) { lamp.Fade(to,
//         time.value_or(1)); }) .Method("Flicker", &Lamp::Flicker) .Property("color", &Lamp::GetColor, &Lamp::SetColor)
//         .Field("range", &Lamp::range);
//     lua.Library("Singleton_Lamp").StaticProperty("Instance", &Lamp::Instance);
//     lua.Library("LampKind").Constant("Spot", LampKind::Spot).Constant("Point", LampKind::Point);
//
// A function's name is followed by the names of its parameters, as scripts read them in the reference; one without
// parameters has none. A lambda may stand wherever a function does, if it captures nothing; for an instance member it
// takes the instance first. A repeated name adds an overload. The "convert" folder has the types that can cross.
// Besides those, a tuple or a pair gives several results and `Args` any number of arguments or results. What a member
// throws is a Lua error.

namespace vyr::lua {
namespace detail {

enum class MemberKind { Constructor, Method, Function, Field, Property, StaticField, StaticProperty, Constant };

ClassRecord& OpenClass(Context& context, std::string_view name, const NativeType* type);
void SetBase(ClassRecord& record, std::string_view name);
void AddFunction(ClassRecord& record, std::string_view declaration, MemberKind kind, const Callable& function);
void AddConstructor(ClassRecord& record, std::string_view parameters, const Callable& function);
void AddRawFunction(ClassRecord& record, std::string_view declaration, MemberKind kind, RawFunction function);
void AddVariable(ClassRecord& record, std::string_view name, MemberKind kind, const Callable& get, const Callable& set);
void AddConstant(ClassRecord& record, std::string_view name, Namer type, StackJob push);
void SpareDead(ClassRecord& record, std::string_view name, const StackJob* push_answer);

/// The members that any class can have.
template <class Builder>
class StaticsBuilder {
public:
    explicit StaticsBuilder(ClassRecord& record) : mRecord(record) {}

    /// Inherits the members, static ones too, of a class that may be declared later. An engine class needs none: it
    /// inherits from the nearest of its own bases that has glue.
    Builder& Base(std::string_view name) {
        SetBase(mRecord, name);
        return Self();
    }

    /// `declaration` is the name and the parameters' names: "Find(name, parent)".
    template <class F>
    Builder& Function(std::string_view declaration, F function) {
        AddFunction(mRecord, declaration, MemberKind::Function, BindStatic(function));
        return Self();
    }
    /// A static function that works on the Lua stack itself.
    Builder& Raw(std::string_view declaration, RawFunction function) {
        AddRawFunction(mRecord, declaration, MemberKind::Function, function);
        return Self();
    }

    /// Read-only when the variable is const.
    template <class V>
    Builder& StaticField(std::string_view name, V* variable) {
        using Access = Accessor<V, void>;
        const Target target = Target::Of(variable);
        AddVariable(mRecord, name, MemberKind::StaticField, Access::Getter(target), Access::Setter(target));
        return Self();
    }
    /// Either function may be null.
    template <class Get, class Set = std::nullptr_t>
    Builder& StaticProperty(std::string_view name, Get get, Set set = nullptr) {
        AddVariable(mRecord, name, MemberKind::StaticProperty, BindStatic(get), BindStatic(set));
        return Self();
    }
    template <class V>
    Builder& Constant(std::string_view name, const V& value) {
        AddConstant(mRecord, name, &ConvertOf<const V>::Name, [&](lua_State* L) { Push(L, value); });
        return Self();
    }

protected:
    Builder& Self() { return static_cast<Builder&>(*this); }

    ClassRecord& mRecord;
};

template <class T, class... A>
auto Construct(A... args) {
    if constexpr (std::is_base_of_v<Asset, T>) {
        return MakeAsset<T>(std::forward<A>(args)...);
    } else if constexpr (SharedClass<T>) {
        return std::make_shared<T>(std::forward<A>(args)...);
    } else {
        return T(std::forward<A>(args)...);
    }
}

}  // namespace detail

class LibraryBuilder : public detail::StaticsBuilder<LibraryBuilder> {
public:
    using StaticsBuilder::StaticsBuilder;
};

/// `T` is an engine object, a shared object, or else a value that scripts get copies of. A value class may name
/// functions after Lua's operators ("__add", "__eq", "__tostring"), and "__get" and "__set" serve numeric keys.
template <class T>
class ClassBuilder : public detail::StaticsBuilder<ClassBuilder<T>> {
public:
    using detail::StaticsBuilder<ClassBuilder>::StaticsBuilder;

    /// `Class.New(...)`, which calling the class table does too. `parameters` names them: "width, height".
    template <class... A>
    ClassBuilder& Constructor(std::string_view parameters = {}) {
        return Constructor(&detail::Construct<T, A...>, parameters);
    }
    template <class F>
    ClassBuilder& Constructor(F make, std::string_view parameters = {}) {
        detail::AddConstructor(this->mRecord, parameters, detail::BindStatic(make));
        return *this;
    }

    /// `declaration` is the name and the parameters' names, without the instance: "MoveTo(point, speed)".
    template <class F>
    ClassBuilder& Method(std::string_view declaration, F method) {
        detail::AddFunction(this->mRecord, declaration, Kind::Method, detail::BindMember<T>(method));
        return *this;
    }
    /// Lets scripts call the method `name`, declared already, on a handle whose object is gone, since clean-up code
    /// repeats some calls: it then does nothing, and gives `answer` if there is one. Other members still raise.
    template <class... V>
    requires(sizeof...(V) <= 1) ClassBuilder& WhenDead(std::string_view name, const V&... answer) {
        if constexpr (sizeof...(V) == 0) {
            detail::SpareDead(this->mRecord, name, nullptr);
        } else {
            const auto push = [&](lua_State* L) { (lua::Push(L, answer), ...); };
            const detail::StackJob job = push;
            detail::SpareDead(this->mRecord, name, &job);
        }
        return *this;
    }
    /// A method that works on the Lua stack itself. `Read<T>(L, 1)` gives the instance.
    ClassBuilder& RawMethod(std::string_view declaration, RawFunction function) {
        detail::AddRawFunction(this->mRecord, declaration, Kind::Method, function);
        return *this;
    }

    /// Read-only when the member is const.
    template <class V, class C>
    ClassBuilder& Field(std::string_view name, V C::*field) {
        static_assert(!std::is_function_v<V>, "bind a getter with Property");
        using Root = detail::RootOf<T>;
        using Access = detail::Accessor<V, Root>;
        V T::*const own = field;
        const auto target = detail::Target::Of(static_cast<V Root::*>(own));
        detail::AddVariable(this->mRecord, name, Kind::Field, Access::Getter(target), Access::Setter(target));
        return *this;
    }
    template <class V, class C>
    ClassBuilder& ReadOnlyField(std::string_view name, V C::*field) {
        return Field<const V, C>(name, field);
    }
    /// Either function may be null.
    template <class Get, class Set = std::nullptr_t>
    ClassBuilder& Property(std::string_view name, Get get, Set set = nullptr) {
        detail::AddVariable(this->mRecord, name, Kind::Property, detail::BindMember<T>(get),
                            detail::BindMember<T>(set));
        return *this;
    }

private:
    using Kind = detail::MemberKind;
};

template <class T>
ClassBuilder<T> State::Class(std::string_view name) {
    return ClassBuilder<T>(detail::OpenClass(*mContext, name, &detail::kNativeType<T>));
}

}  // namespace vyr::lua
