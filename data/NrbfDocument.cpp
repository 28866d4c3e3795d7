/*
 * Answers lookups on a decoded message by moving between stream ids, list positions and pointers.
 * A Value leads to its object through Target, which takes a position directly or goes through Find
 * for a stream id. Find relies on the sorted index that the reader fills after the last record, so
 * ids cannot be resolved before then. The returned pointers point into the document's vectors and
 * become invalid when those grow or are cleared. The name functions turn type codes into text.
 */
#include "data/NrbfDocument.h"

#include <algorithm>

namespace nrbf {

// Vectors keep their capacity, so a document that is read into again allocates less. The edge and
// visit buffers are left alone, because the reader's graph check sets their size and contents
// itself before it uses them.
void Document::Clear() {
    rootId = 0;
    libraries.clear();
    layouts.clear();
    members.clear();
    objects.clear();
    values.clear();
    index.clear();
    links.clear();
}

// Binary search for the first entry whose id is not below the wanted one. With ids 1, 3 and 7, a
// search for 5 stops at 7, and the comparison afterwards turns that into null.
const Object* Document::Find(std::int32_t id) const {
    auto it =
        std::lower_bound(index.begin(), index.end(), id,
                         [](const auto& entry, std::int32_t key) { return entry.first < key; });
    if (it == index.end() || it->first != id) return nullptr;
    return &objects[it->second];
}

// Inline objects and strings carry their position and need no search; a reference may name an id
// that does not exist and then gives null.
const Object* Document::Target(const Value& value) const {
    switch (value.kind) {
        case ValueKind::Object:
        case ValueKind::String:
            return &objects[value.object];
        case ValueKind::Reference:
            return Find(value.id);
        default:
            return nullptr;
    }
}

const Library* Document::FindLibrary(std::int32_t id) const {
    for (const auto& l : libraries)
        if (l.id == id) return &l;
    return nullptr;
}

// Takes the raw byte, so an error text can also name a code outside the enumeration: 18 gives
// "unknown".
std::string_view RecordTypeName(std::uint8_t code) {
    switch (static_cast<RecordType>(code)) {
        case RecordType::SerializedStreamHeader:
            return "SerializedStreamHeader";
        case RecordType::ClassWithId:
            return "ClassWithId";
        case RecordType::SystemClassWithMembers:
            return "SystemClassWithMembers";
        case RecordType::ClassWithMembers:
            return "ClassWithMembers";
        case RecordType::SystemClassWithMembersAndTypes:
            return "SystemClassWithMembersAndTypes";
        case RecordType::ClassWithMembersAndTypes:
            return "ClassWithMembersAndTypes";
        case RecordType::BinaryObjectString:
            return "BinaryObjectString";
        case RecordType::BinaryArray:
            return "BinaryArray";
        case RecordType::MemberPrimitiveTyped:
            return "MemberPrimitiveTyped";
        case RecordType::MemberReference:
            return "MemberReference";
        case RecordType::ObjectNull:
            return "ObjectNull";
        case RecordType::MessageEnd:
            return "MessageEnd";
        case RecordType::BinaryLibrary:
            return "BinaryLibrary";
        case RecordType::ObjectNullMultiple256:
            return "ObjectNullMultiple256";
        case RecordType::ObjectNullMultiple:
            return "ObjectNullMultiple";
        case RecordType::ArraySinglePrimitive:
            return "ArraySinglePrimitive";
        case RecordType::ArraySingleObject:
            return "ArraySingleObject";
        case RecordType::ArraySingleString:
            return "ArraySingleString";
        case RecordType::MethodCall:
            return "MethodCall";
        case RecordType::MethodReturn:
            return "MethodReturn";
    }
    return "unknown";
}

std::string_view PrimitiveTypeName(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::None:
            return "None";
        case PrimitiveType::Boolean:
            return "Boolean";
        case PrimitiveType::Byte:
            return "Byte";
        case PrimitiveType::Char:
            return "Char";
        case PrimitiveType::Decimal:
            return "Decimal";
        case PrimitiveType::Double:
            return "Double";
        case PrimitiveType::Int16:
            return "Int16";
        case PrimitiveType::Int32:
            return "Int32";
        case PrimitiveType::Int64:
            return "Int64";
        case PrimitiveType::SByte:
            return "SByte";
        case PrimitiveType::Single:
            return "Single";
        case PrimitiveType::TimeSpan:
            return "TimeSpan";
        case PrimitiveType::DateTime:
            return "DateTime";
        case PrimitiveType::UInt16:
            return "UInt16";
        case PrimitiveType::UInt32:
            return "UInt32";
        case PrimitiveType::UInt64:
            return "UInt64";
        case PrimitiveType::Null:
            return "Null";
        case PrimitiveType::String:
            return "String";
    }
    return "unknown";
}

}  // namespace nrbf
