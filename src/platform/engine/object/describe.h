#pragma once

#include "platform/engine/object/class_info.h"
#include "platform/engine/object/field_codec.h"
#include "platform/engine/scene/component.h"

/// Describes and registers a class that opens with `VYR_CLASS`. It stands in the class's source file:
///
///     VYR_DESCRIBE(Spinner) {
///         type.Field("speed", &Spinner::mSpeed).Message("OnClick", &Spinner::Reverse);
///     }
#define VYR_DESCRIBE(Type)                                                           \
    const ::vyr::ClassInfo& Type::StaticClass() {                                    \
        static const auto* const info = ::vyr::ClassDescription<Type>::Build(#Type); \
        return *info;                                                                \
    }                                                                                \
    [[maybe_unused]] static const auto& k##Type##Registration = Type::StaticClass(); \
    void Type::Describe([[maybe_unused]] ::vyr::ClassDescription<Type>& type)

namespace vyr {

/// Builds a `ClassInfo`. Names must be string literals. Fields, messages and the tick order are inherited.
template <class T>
class ClassDescription {
public:
    static const ClassInfo* Build(std::string_view name) {
        ClassDescription description(*new ClassInfo(name, &T::Super::StaticClass(), sizeof(T)));
        if constexpr (std::derived_from<T, Component>) description.DescribeComponent();
        if constexpr (std::derived_from<T, Asset> && requires { new T(); }) {
            description.mInfo.mCreateAsset = []() -> Asset* { return new T(); };
        }
        T::Describe(description);
        return &description.mInfo;
    }

    /// A data member. Bundles and clones set it before `OnCreate`.
    template <class M, class Owner>
    ClassDescription& Field(std::string_view name, M Owner::*member) {
        mInfo.Add(
            FieldInfo{name, [member](const Object& from) { return FieldCodec<M>::Encode(Self(from).*member); },
                      [member](Object& to, const Value& value) { FieldCodec<M>::Decode(value, Self(to).*member); },
                      [member](const Object& from, Object& to, const CloneMap& map) {
                          RemapField(Self(to).*member = Self(from).*member, map);
                      }});
        return *this;
    }

    /// A field behind a getter and a setter. The setter must work before `OnCreate`.
    template <class R, class Getter, class Setter>
    ClassDescription& Property(std::string_view name, R (Getter::*get)() const, Setter set) {
        using M = std::remove_cvref_t<R>;
        mInfo.Add(FieldInfo{name, [get](const Object& from) { return FieldCodec<M>::Encode((Self(from).*get)()); },
                            [set](Object& to, const Value& value) { (Self(to).*set)(DecodeField<M>(value)); },
                            [get, set](const Object& from, Object& to, const CloneMap& map) {
                                M field = (Self(from).*get)();
                                RemapField(field, map);
                                (Self(to).*set)(std::move(field));
                            }});
        return *this;
    }

    /// A message that ignores its argument.
    template <class R, class Owner>
    ClassDescription& Message(std::string_view name, R (Owner::*method)()) {
        mInfo.Add(MessageInfo{name, [method](Object& to, const Value&) { (Self(to).*method)(); }});
        return *this;
    }

    template <class R, class Owner, class Arg>
    ClassDescription& Message(std::string_view name, R (Owner::*method)(Arg)) {
        mInfo.Add(MessageInfo{name, [method](Object& to, const Value& argument) {
                                  (Self(to).*method)(DecodeField<std::remove_cvref_t<Arg>>(argument));
                              }});
        return *this;
    }

    /// See `ClassInfo::TickOrder`; 0 unless set.
    ClassDescription& TickOrder(int order) {
        mInfo.mTickOrder = order;
        return *this;
    }

    /// The class only serves as a base, or only the engine makes it.
    ClassDescription& NotAddable() {
        mInfo.mCreate = nullptr;
        return *this;
    }

private:
    explicit ClassDescription(ClassInfo& info) : mInfo(info) {}

    static T& Self(Object& object) { return static_cast<T&>(object); }
    static const T& Self(const Object& object) { return static_cast<const T&>(object); }

    /// Only the callbacks that the class overrides cost anything per frame. A class that declares `kUpdatedByOwner`
    /// has its `OnUpdate` called by someone other than the engine.
    void DescribeComponent() {
        using Inherited = void (Component::*)();
        mInfo.mTicks[ClassInfo::kFixedUpdate] = !requires {
            requires std::same_as<decltype(&T::OnFixedUpdate), Inherited>;
        };
        mInfo.mTicks[ClassInfo::kUpdate] = !requires {
            requires std::same_as<decltype(&T::OnUpdate), Inherited>;
        };
        if constexpr (requires { T::kUpdatedByOwner; }) mInfo.mTicks[ClassInfo::kUpdate] = false;
        mInfo.mTicks[ClassInfo::kLateUpdate] = !requires {
            requires std::same_as<decltype(&T::OnLateUpdate), Inherited>;
        };
        if constexpr (requires { new T(); }) mInfo.mCreate = []() -> Component* { return new T(); };
    }

    ClassInfo& mInfo;
};

}  // namespace vyr
