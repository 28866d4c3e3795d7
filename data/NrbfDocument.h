#pragma once
// One decoded MS-NRBF message: libraries, class layouts, objects and their member values.
// Texts and names are views into the bytes that were read, so the bytes must outlive the
// document. Objects are looked up by their stream id; references are checked at read time.
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "data/NrbfFormat.h"

namespace nrbf {

struct Library {
    std::int32_t id = 0;
    std::string_view name;
};

struct MemberInfo {
    std::string_view name;
    BinaryType binaryType = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::None;  // for Primitive and PrimitiveArray
    std::string_view className;                     // for SystemClass and Class
    std::int32_t libraryId = 0;                     // for Class
};

struct ClassLayout {
    std::string_view name;
    std::int32_t libraryId = 0;  // 0 for system classes
    std::uint32_t firstMember = 0;
    std::uint32_t memberCount = 0;
    bool typed = false;        // whether the stream gave member types
    std::int32_t ownerId = 0;  // the object whose record described the class
    // The stream's bytes of the member names as they came (each with its length prefix):
    // a known layout is recognised with one comparison instead of one per member.
    std::string_view memberNameBytes;
};

enum class ValueKind : std::uint8_t { Null, Primitive, String, Reference, Object };

struct Value {
    ValueKind kind = ValueKind::Null;
    PrimitiveType primitive = PrimitiveType::None;
    union {
        bool b;
        std::int64_t i;   // signed integers, TimeSpan
        std::uint64_t u;  // unsigned integers, Char (code point), DateTime (raw ticks and kind)
        float f;
        double d;
        std::int32_t id;       // Reference: the target's stream id
        std::uint32_t object;  // Object and String: index into Document::objects
    };
    std::string_view text;  // String and Decimal

    Value() : i(0) {}
};

enum class ObjectKind : std::uint8_t { Class, String };

struct Object {
    std::int32_t id = 0;
    ObjectKind kind = ObjectKind::Class;
    std::uint32_t layout = 0;      // Class: index into Document::layouts
    std::uint32_t firstValue = 0;  // Class: index into Document::values
    std::string_view text;         // String
};

class Document {
public:
    std::int32_t rootId = 0;
    std::vector<Library> libraries;
    std::vector<ClassLayout> layouts;
    std::vector<MemberInfo> members;
    std::vector<Object> objects;
    std::vector<Value> values;

    void Clear();

    // The object with that stream id, or null.
    const Object* Find(std::int32_t id) const;
    const Object* Root() const { return Find(rootId); }
    // The object a value stands for (inline or by reference), or null (null value, primitive).
    const Object* Target(const Value& value) const;
    const Library* FindLibrary(std::int32_t id) const;

    const ClassLayout& Layout(const Object& o) const { return layouts[o.layout]; }
    std::span<const MemberInfo> Members(const Object& o) const {
        const auto& l = layouts[o.layout];
        return {members.data() + l.firstMember, l.memberCount};
    }
    std::span<const Value> Values(const Object& o) const {
        const auto& l = layouts[o.layout];
        return {values.data() + o.firstValue, l.memberCount};
    }

    // Filled by the reader: (id, object index) sorted by id.
    std::vector<std::pair<std::int32_t, std::uint32_t>> index;
    // The reader's scratch for its graph check, kept to reuse the buffers: the values that
    // stand for objects (owner object, value index; then target object), and the edges
    // between class objects.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> links;
    std::vector<std::uint32_t> edgeStart;
    std::vector<std::uint32_t> edgeTarget;
    std::vector<std::uint8_t> visitState;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> visitPath;
};

}  // namespace nrbf
