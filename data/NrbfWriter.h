#pragma once
// Writes MS-NRBF records into a byte buffer. The caller decides the order of records and the
// ids; each call appends exactly one record (or one inline primitive value). The encoders in
// nrbf::encode write the same records into memory the caller has made room for, for writers
// that know their message's size bound and want no per-value bookkeeping.
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "data/NrbfFormat.h"

namespace nrbf {

struct MemberSpec {
    std::string_view name;
    BinaryType binaryType = BinaryType::Primitive;
    PrimitiveType primitive = PrimitiveType::None;  // for Primitive
    std::string_view className;                     // for Class
    std::int32_t libraryId = 0;                     // for Class
};

namespace encode {

// Each encoder writes at `p` and returns where the next byte goes; the constants give the most
// bytes an encoder writes.
inline char* Raw(char* p, const void* bytes, std::size_t n) {
    std::memcpy(p, bytes, n);
    return p + n;
}
inline char* Byte(char* p, std::uint8_t b) {
    *p = static_cast<char>(b);
    return p + 1;
}
inline char* Boolean(char* p, bool v) { return Byte(p, v ? 1 : 0); }
inline char* Int32(char* p, std::int32_t v) { return Raw(p, &v, 4); }
inline char* Int64(char* p, std::int64_t v) { return Raw(p, &v, 8); }
inline char* Single(char* p, float v) { return Raw(p, &v, 4); }

inline constexpr std::size_t kMaxLengthPrefix = 5;
// A text with its length prefix (7 bits per byte, low first): at most kMaxLengthPrefix + size.
inline char* Text(char* p, std::string_view text) {
    auto n = static_cast<std::uint32_t>(text.size());
    do {
        std::uint8_t b = n & 0x7F;
        n >>= 7;
        if (n) b |= 0x80;
        p = Byte(p, b);
    } while (n);
    return Raw(p, text.data(), text.size());
}

// Records.
inline constexpr std::size_t kHeaderSize = 17;
inline char* Header(char* p, std::int32_t rootId) {
    p = Byte(p, static_cast<std::uint8_t>(RecordType::SerializedStreamHeader));
    const std::int32_t fields[4] = {rootId, -1, 1, 0};
    return Raw(p, fields, sizeof fields);
}
inline constexpr std::size_t kMaxStringOverhead = 5 + kMaxLengthPrefix;  // plus the text
inline char* String(char* p, std::int32_t id, std::string_view text) {
    p = Byte(p, static_cast<std::uint8_t>(RecordType::BinaryObjectString));
    return Text(Int32(p, id), text);
}
inline char* Library(char* p, std::int32_t id, std::string_view name) {
    p = Byte(p, static_cast<std::uint8_t>(RecordType::BinaryLibrary));
    return Text(Int32(p, id), name);
}
inline constexpr std::size_t kReferenceSize = 5;
inline char* Reference(char* p, std::int32_t id) {
    return Int32(Byte(p, static_cast<std::uint8_t>(RecordType::MemberReference)), id);
}
inline constexpr std::size_t kNullSize = 1;
inline char* Null(char* p) { return Byte(p, static_cast<std::uint8_t>(RecordType::ObjectNull)); }
inline constexpr std::size_t kClassWithIdSize = 9;
inline char* ClassWithId(char* p, std::int32_t id, std::int32_t metadataId) {
    p = Byte(p, static_cast<std::uint8_t>(RecordType::ClassWithId));
    return Int32(Int32(p, id), metadataId);
}
inline constexpr std::size_t kMessageEndSize = 1;
inline char* MessageEnd(char* p) {
    return Byte(p, static_cast<std::uint8_t>(RecordType::MessageEnd));
}

}  // namespace encode

class Writer {
public:
    explicit Writer(std::string& out) : out_(out) {}

    void Header(std::int32_t rootId);
    void Library(std::int32_t id, std::string_view name);
    void ClassWithMembersAndTypes(std::int32_t id, std::string_view className,
                                  std::span<const MemberSpec> members, std::int32_t libraryId);
    void ClassWithId(std::int32_t id, std::int32_t metadataId);
    void String(std::int32_t id, std::string_view text);
    void Reference(std::int32_t id);
    void Null();
    void MessageEnd();

    // Inline values of primitive-typed members.
    void Boolean(bool v) { out_.push_back(v ? '\1' : '\0'); }
    void Int32(std::int32_t v) { Raw(&v, 4); }
    void Int64(std::int64_t v) { Raw(&v, 8); }
    void Single(float v) { Raw(&v, 4); }

    // A length-prefixed text, as names and string values are written.
    void Text(std::string_view text);

private:
    void Raw(const void* p, std::size_t n) { out_.append(static_cast<const char*>(p), n); }
    void Byte(std::uint8_t b) { out_.push_back(static_cast<char>(b)); }
    // Makes room for `room` bytes, lets `encode` write them and keeps what it wrote.
    template <class Encode>
    void Put(std::size_t room, Encode&& encode) {
        const std::size_t at = out_.size();
        out_.resize(at + room);
        char* end = encode(out_.data() + at);
        out_.resize(static_cast<std::size_t>(end - out_.data()));
    }
    std::string& out_;
};

}  // namespace nrbf
