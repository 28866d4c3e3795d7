#pragma once
// Record, member and primitive type codes of the binary object stream format MS-NRBF, and
// the limits our reader enforces on any stream it is handed.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace nrbf {

enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    MethodCall = 21,
    MethodReturn = 22,
};

enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class PrimitiveType : std::uint8_t {
    None = 0,
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

std::string_view RecordTypeName(std::uint8_t code);
std::string_view PrimitiveTypeName(PrimitiveType type);

// Bounds on what one stream may make us build. A save file is a few kilobytes; these are
// generous for it and still keep a hostile stream to a few megabytes of memory.
inline constexpr std::size_t kMaxStreamBytes = 16u << 20;
inline constexpr std::size_t kMaxMembersPerClass = 4096;
inline constexpr std::size_t kMaxValues = 1u << 16;
inline constexpr std::size_t kMaxObjects = 1u << 16;
inline constexpr std::size_t kMaxNesting = 32;
// Class layouts and libraries are looked up by a linear search; a save has a handful.
inline constexpr std::size_t kMaxLayouts = 256;
inline constexpr std::size_t kMaxLibraries = 256;

}  // namespace nrbf
