/*
 * Appends records to the writer's string. Most calls go through Put: it grows the string by an
 * encoder's upper bound, lets the encoder write there and cuts off the unused rest. The class
 * record has a length that depends on its members, so it is built from the small Byte, Int32 and
 * Text calls instead. Ids and record order are taken as given, so the caller must keep them
 * consistent.
 */
#include "data/NrbfWriter.h"

namespace nrbf {

void Writer::Header(std::int32_t rootId) {
    Put(encode::kHeaderSize, [&](char* p) { return encode::Header(p, rootId); });
}

void Writer::Text(std::string_view text) {
    Put(encode::kMaxLengthPrefix + text.size(), [&](char* p) { return encode::Text(p, text); });
}

void Writer::Library(std::int32_t id, std::string_view name) {
    Put(encode::kMaxStringOverhead + name.size(),
        [&](char* p) { return encode::Library(p, id, name); });
}

void Writer::ClassWithMembersAndTypes(std::int32_t id, std::string_view className,
                                      std::span<const MemberSpec> members, std::int32_t libraryId) {
    Byte(static_cast<std::uint8_t>(RecordType::ClassWithMembersAndTypes));
    Int32(id);
    Text(className);
    Int32(static_cast<std::int32_t>(members.size()));
    for (const auto& m : members) Text(m.name);
    for (const auto& m : members) Byte(static_cast<std::uint8_t>(m.binaryType));
    // Names, type bytes and this extra information are three separate runs, each in member order.
    // A String member adds nothing here, so a reader has to match entries to members by the type
    // bytes above.
    for (const auto& m : members) {
        if (m.binaryType == BinaryType::Primitive || m.binaryType == BinaryType::PrimitiveArray) {
            Byte(static_cast<std::uint8_t>(m.primitive));
        } else if (m.binaryType == BinaryType::SystemClass) {
            Text(m.className);
        } else if (m.binaryType == BinaryType::Class) {
            Text(m.className);
            Int32(m.libraryId);
        }
    }
    Int32(libraryId);
}

void Writer::ClassWithId(std::int32_t id, std::int32_t metadataId) {
    Put(encode::kClassWithIdSize, [&](char* p) { return encode::ClassWithId(p, id, metadataId); });
}

void Writer::String(std::int32_t id, std::string_view text) {
    Put(encode::kMaxStringOverhead + text.size(),
        [&](char* p) { return encode::String(p, id, text); });
}

void Writer::Reference(std::int32_t id) {
    Put(encode::kReferenceSize, [&](char* p) { return encode::Reference(p, id); });
}

void Writer::Null() { Byte(static_cast<std::uint8_t>(RecordType::ObjectNull)); }
void Writer::MessageEnd() { Byte(static_cast<std::uint8_t>(RecordType::MessageEnd)); }

}  // namespace nrbf
