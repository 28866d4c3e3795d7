#pragma once
// Writes MS-NRBF records into a byte buffer. The caller decides the order of records and the
// ids; each call appends exactly one record (or one inline primitive value).
#include <cstdint>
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

private:
    void Raw(const void* p, std::size_t n) { out_.append(static_cast<const char*>(p), n); }
    void Byte(std::uint8_t b) { out_.push_back(static_cast<char>(b)); }
    void LengthPrefixed(std::string_view text);
    std::string& out_;
};

}  // namespace nrbf
