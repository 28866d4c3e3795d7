#include "data/NrbfWriter.h"

namespace nrbf {

void Writer::Header(std::int32_t rootId) {
    Byte(static_cast<std::uint8_t>(RecordType::SerializedStreamHeader));
    const std::int32_t fields[4] = {rootId, -1, 1, 0};
    Raw(fields, sizeof fields);
}

void Writer::LengthPrefixed(std::string_view text) {
    auto n = static_cast<std::uint32_t>(text.size());
    do {
        std::uint8_t b = n & 0x7F;
        n >>= 7;
        if (n) b |= 0x80;
        Byte(b);
    } while (n);
    out_.append(text);
}

void Writer::Library(std::int32_t id, std::string_view name) {
    Byte(static_cast<std::uint8_t>(RecordType::BinaryLibrary));
    Int32(id);
    LengthPrefixed(name);
}

void Writer::ClassWithMembersAndTypes(std::int32_t id, std::string_view className,
                                      std::span<const MemberSpec> members, std::int32_t libraryId) {
    Byte(static_cast<std::uint8_t>(RecordType::ClassWithMembersAndTypes));
    Int32(id);
    LengthPrefixed(className);
    Int32(static_cast<std::int32_t>(members.size()));
    for (const auto& m : members) LengthPrefixed(m.name);
    for (const auto& m : members) Byte(static_cast<std::uint8_t>(m.binaryType));
    for (const auto& m : members) {
        if (m.binaryType == BinaryType::Primitive || m.binaryType == BinaryType::PrimitiveArray) {
            Byte(static_cast<std::uint8_t>(m.primitive));
        } else if (m.binaryType == BinaryType::SystemClass) {
            LengthPrefixed(m.className);
        } else if (m.binaryType == BinaryType::Class) {
            LengthPrefixed(m.className);
            Int32(m.libraryId);
        }
    }
    Int32(libraryId);
}

void Writer::ClassWithId(std::int32_t id, std::int32_t metadataId) {
    Byte(static_cast<std::uint8_t>(RecordType::ClassWithId));
    Int32(id);
    Int32(metadataId);
}

void Writer::String(std::int32_t id, std::string_view text) {
    Byte(static_cast<std::uint8_t>(RecordType::BinaryObjectString));
    Int32(id);
    LengthPrefixed(text);
}

void Writer::Reference(std::int32_t id) {
    Byte(static_cast<std::uint8_t>(RecordType::MemberReference));
    Int32(id);
}

void Writer::Null() { Byte(static_cast<std::uint8_t>(RecordType::ObjectNull)); }
void Writer::MessageEnd() { Byte(static_cast<std::uint8_t>(RecordType::MessageEnd)); }

}  // namespace nrbf
