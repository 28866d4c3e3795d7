#pragma once
// Reflected fields: how scene and template files set the fields of components (and of plain
// structs inside them), and how objects are written back for cloning.
//
//   struct Spinner : Behaviour {
//       float speed = 90;               // (degrees/s)
//       Ref<Transform> target;  ...
//       template <typename F> static void Reflect(F& f) { f("speed", &Spinner::speed); }
//   };
//
// Supported field types: bool, integers, float, double, std::string, enums (by number, or by
// name when KS_ENUM_NAMES or KS_ENUM_VALUE_NAMES lists them), Vector2/3/4, Quaternion (Euler
// degrees or x,y,z,w), Color ([r,g,b(,a)] or "#RRGGBB(AA)"), AnimationCurve, LayerMask,
// std::vector of any of these, structs with a Reflect function, Ref<GameObject> and
// Ref<Component type> (a path inside the file, e.g. "Canvas/Panel/Button"), and Prefab (a
// template path).
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector4.h"

namespace engine {

using Json = nlohmann::json;
class GameObject;
class Component;

// Reading context: says where a value came from for error messages, and collects the
// references to resolve once the whole file is built.
class ReadContext {
public:
    explicit ReadContext(std::string file) : file_(std::move(file)) {}

    // "file 'x', object 'A/B', component 'C', field 'f'"
    std::string Where() const;
    void Error(const std::string& message);
    int errors() const { return errors_; }

    std::string object;     // path of the object being built
    std::string component;  // component type being read
    std::string field;      // field being read (with [i] for list items)

    using Resolver = std::function<bool(GameObject*)>;  // false: wrong kind of target
    // A reference by path (or by {"id": n} for objects outside the file, when cloning),
    // resolved later; null is no reference (nothing to resolve). Another value is an error
    // (false).
    bool DeferReference(const Json& value, Resolver resolve, const char* wanted);
    // Resolves every deferred reference against the built root (or roots of a scene).
    void ResolveReferences(const std::vector<GameObject*>& roots);

private:
    struct Deferred {
        Json value;
        Resolver resolve;
        std::string where;
        std::string wanted;
    };
    std::string file_;
    int errors_ = 0;
    std::vector<Deferred> deferred_;
};

// Writing context: turns references into paths relative to the root being written.
class WriteContext {
public:
    explicit WriteContext(GameObject* root) : root_(root) {}
    Json Reference(const GameObject* target) const;

private:
    GameObject* root_;
};

// One reflected field: its name, and how to read it from JSON and write it back. The field's
// member pointer is kept as bytes, and plain functions (one pair per class and field type)
// reach it: much less code per registered component than a pair of std::function objects.
class FieldInfo {
public:
    std::string name;

    bool read(void* object, const Json& value, ReadContext& ctx) const { return read_(*this, object, value, ctx); }
    Json write(const void* object, const WriteContext& ctx) const { return write_(*this, object, ctx); }

private:
    template <typename T> friend class FieldList;
    bool (*read_)(const FieldInfo& self, void* object, const Json& value, ReadContext& ctx) = nullptr;
    Json (*write_)(const FieldInfo& self, const void* object, const WriteContext& ctx) = nullptr;
    // A data member pointer's bytes (one offset on the ABIs we build for; checked when stored).
    unsigned char member_[sizeof(int FieldInfo::*)] = {};
};

template <typename T, typename Enable = void> struct FieldCodec;  // no codec: compile error

template <typename E> struct EnumNames {
    static constexpr bool defined = false;
};
// Enumerations whose values are not 0, 1, 2, ... list each name with its value
// (KS_ENUM_VALUE_NAMES below).
struct EnumNameValue {
    const char* name;
    long long value;
};
template <typename E> struct EnumValueNames {
    static constexpr bool defined = false;
};

// The listed name of an enumeration value, or null when it has none.
template <typename E> const char* EnumName(E value) {
    if constexpr (EnumValueNames<E>::defined) {
        for (const EnumNameValue& e : EnumValueNames<E>::entries)
            if (e.value == static_cast<long long>(value)) return e.name;
    } else if constexpr (EnumNames<E>::defined) {
        auto i = static_cast<std::size_t>(value);
        if (i < std::size(EnumNames<E>::names)) return EnumNames<E>::names[i];
    }
    return nullptr;
}

template <typename T> class FieldList {
public:
    template <typename M, typename B>
        requires std::is_base_of_v<B, T>
    FieldList& operator()(std::string name, M B::*member) {
        M T::*m = static_cast<M T::*>(member);
        static_assert(sizeof m == sizeof(FieldInfo::member_) && std::is_trivially_copyable_v<M T::*>);
        FieldInfo& f = fields_.emplace_back();
        f.name = std::move(name);
        f.read_ = &ReadMember<M>;
        f.write_ = &WriteMember<M>;
        std::memcpy(f.member_, &m, sizeof m);
        return *this;
    }
    std::vector<FieldInfo>& fields() { return fields_; }

private:
    template <typename M> static M T::*MemberOf(const FieldInfo& f) {
        M T::*m;
        std::memcpy(&m, f.member_, sizeof m);
        return m;
    }
    template <typename M> static bool ReadMember(const FieldInfo& f, void* o, const Json& v, ReadContext& ctx) {
        return FieldCodec<M>::Read(v, static_cast<T*>(o)->*MemberOf<M>(f), ctx);
    }
    template <typename M> static Json WriteMember(const FieldInfo& f, const void* o, const WriteContext& ctx) {
        return FieldCodec<M>::Write(static_cast<const T*>(o)->*MemberOf<M>(f), ctx);
    }

    std::vector<FieldInfo> fields_;
};

template <typename T>
concept Reflected = requires(FieldList<T>& f) { T::Reflect(f); };

template <typename T> const std::vector<FieldInfo>& FieldsOf() {
    static const std::vector<FieldInfo> fields = [] {
        FieldList<T> list;
        if constexpr (Reflected<T>) T::Reflect(list);
        return std::move(list.fields());
    }();
    return fields;
}

// Reads the members of a JSON object into the fields; unknown keys are errors.
bool ReadFields(const std::vector<FieldInfo>& fields, void* object, const Json& value,
                ReadContext& ctx, std::initializer_list<std::string_view> skipKeys = {});
Json WriteFields(const std::vector<FieldInfo>& fields, const void* object, const WriteContext& ctx);

std::string JsonKind(const Json& v);

// ---- codecs ----

template <> struct FieldCodec<bool> {
    static bool Read(const Json& v, bool& out, ReadContext& ctx);
    static Json Write(bool v, const WriteContext&) { return v; }
};
template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static bool Read(const Json& v, T& out, ReadContext& ctx) {
        if (!v.is_number_integer() && !(v.is_number_float() && v.get<double>() == static_cast<double>(static_cast<long long>(v.get<double>())))) {
            ctx.Error("expected a whole number, got " + JsonKind(v));
            return false;
        }
        long long n = v.is_number_integer() ? v.get<long long>() : static_cast<long long>(v.get<double>());
        if (n < static_cast<long long>(std::numeric_limits<T>::min()) ||
            (n > 0 && static_cast<unsigned long long>(n) > static_cast<unsigned long long>(std::numeric_limits<T>::max()))) {
            ctx.Error("number " + std::to_string(n) + " is out of range");
            return false;
        }
        out = static_cast<T>(n);
        return true;
    }
    static Json Write(T v, const WriteContext&) { return v; }
};
template <typename T> struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static bool Read(const Json& v, T& out, ReadContext& ctx) {
        if (!v.is_number()) {
            ctx.Error("expected a number, got " + JsonKind(v));
            return false;
        }
        out = v.get<T>();
        return true;
    }
    static Json Write(T v, const WriteContext&) { return v; }
};
template <> struct FieldCodec<std::string> {
    static bool Read(const Json& v, std::string& out, ReadContext& ctx);
    static Json Write(const std::string& v, const WriteContext&) { return v; }
};
template <typename E> struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static bool Read(const Json& v, E& out, ReadContext& ctx) {
        if (v.is_number_integer()) {
            out = static_cast<E>(v.get<long long>());
            return true;
        }
        if constexpr (EnumNames<E>::defined || EnumValueNames<E>::defined) {
            if (v.is_string()) {
                const auto& name = v.get_ref<const std::string&>();
                if constexpr (EnumValueNames<E>::defined) {
                    for (const EnumNameValue& e : EnumValueNames<E>::entries)
                        if (name == e.name) {
                            out = static_cast<E>(e.value);
                            return true;
                        }
                } else {
                    int i = 0;
                    for (const char* n : EnumNames<E>::names) {
                        if (name == n) {
                            out = static_cast<E>(i);
                            return true;
                        }
                        ++i;
                    }
                }
                std::string message = "\"";
                message += name;
                message += "\" is not a value of this enumeration";
                ctx.Error(message);
                return false;
            }
        }
        ctx.Error("expected an enumeration value, got " + JsonKind(v));
        return false;
    }
    static Json Write(E v, const WriteContext&) {
        if (const char* name = EnumName(v)) return name;
        return static_cast<long long>(v);
    }
};
template <> struct FieldCodec<Vector2> {
    static bool Read(const Json& v, Vector2& out, ReadContext& ctx);
    static Json Write(Vector2 v, const WriteContext&) { return Json::array({v.x, v.y}); }
};
template <> struct FieldCodec<Vector3> {
    static bool Read(const Json& v, Vector3& out, ReadContext& ctx);
    static Json Write(Vector3 v, const WriteContext&) { return Json::array({v.x, v.y, v.z}); }
};
template <> struct FieldCodec<Vector4> {
    static bool Read(const Json& v, Vector4& out, ReadContext& ctx);
    static Json Write(Vector4 v, const WriteContext&) { return Json::array({v.x, v.y, v.z, v.w}); }
};
template <> struct FieldCodec<Quaternion> {
    static bool Read(const Json& v, Quaternion& out, ReadContext& ctx);
    static Json Write(Quaternion q, const WriteContext&) { return Json::array({q.x, q.y, q.z, q.w}); }
};
template <> struct FieldCodec<Color> {
    static bool Read(const Json& v, Color& out, ReadContext& ctx);
    static Json Write(Color c, const WriteContext&) { return Json::array({c.r, c.g, c.b, c.a}); }
};
template <> struct FieldCodec<AnimationCurve> {
    static bool Read(const Json& v, AnimationCurve& out, ReadContext& ctx);
    static Json Write(const AnimationCurve& c, const WriteContext&);
};
template <> struct FieldCodec<LayerMask> {
    static bool Read(const Json& v, LayerMask& out, ReadContext& ctx);
    static Json Write(LayerMask m, const WriteContext&) { return m.value; }
};
template <typename T> struct FieldCodec<std::vector<T>> {
    static bool Read(const Json& v, std::vector<T>& out, ReadContext& ctx) {
        if (!v.is_array()) {
            ctx.Error("expected a list, got " + JsonKind(v));
            return false;
        }
        // Reserve first: references into the items must stay valid.
        std::vector<T> items(v.size());
        std::string base = ctx.field;
        bool ok = true;
        out = std::move(items);
        for (std::size_t i = 0; i < v.size(); ++i) {
            ctx.field = base + "[" + std::to_string(i) + "]";
            ok = FieldCodec<T>::Read(v[i], out[i], ctx) && ok;
        }
        ctx.field = base;
        return ok;
    }
    static Json Write(const std::vector<T>& items, const WriteContext& ctx) {
        Json a = Json::array();
        for (const auto& i : items) a.push_back(FieldCodec<T>::Write(i, ctx));
        return a;
    }
};
template <typename S>
struct FieldCodec<S, std::enable_if_t<Reflected<S> && !std::is_base_of_v<Object, S>>> {
    static bool Read(const Json& v, S& out, ReadContext& ctx) {
        if (!v.is_object()) {
            ctx.Error("expected an object, got " + JsonKind(v));
            return false;
        }
        std::string base = ctx.field;
        bool ok = ReadFields(FieldsOf<S>(), &out, v, ctx);
        ctx.field = base;
        return ok;
    }
    static Json Write(const S& s, const WriteContext& ctx) { return WriteFields(FieldsOf<S>(), &s, ctx); }
};

// References: Ref<GameObject>, or Ref<T> for a component type T (the first T on the object).
GameObject* RefTarget(const Object* object);
template <typename T> struct FieldCodec<Ref<T>> {
    static bool Read(const Json& v, Ref<T>& out, ReadContext& ctx) {
        out = nullptr;
        return ctx.DeferReference(v, [&out](GameObject* go) { return Assign(go, out); },
                                  std::is_same_v<T, GameObject> ? "an object" : "a component of the right type");
    }
    static Json Write(const Ref<T>& r, const WriteContext& ctx) {
        return r ? ctx.Reference(RefTarget(r.get())) : Json(nullptr);
    }

private:
    static bool Assign(GameObject* go, Ref<T>& out);
};

}  // namespace engine

#define KS_ENUM_NAMES(Type, ...)                                   \
    template <> struct engine::EnumNames<Type> {                   \
        static constexpr bool defined = true;                      \
        static constexpr const char* names[] = {__VA_ARGS__};      \
    }

// KS_ENUM_VALUE_NAMES(Mode, {"Off", 0}, {"On", 1}, {"Other", 999});
#define KS_ENUM_VALUE_NAMES(Type, ...)                                     \
    template <> struct engine::EnumValueNames<Type> {                      \
        static constexpr bool defined = true;                              \
        static constexpr engine::EnumNameValue entries[] = {__VA_ARGS__};  \
    }
