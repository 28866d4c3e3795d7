/*
 * Decodes a binary object stream into a Document in one forward pass, then checks the result as a
 * whole. Run takes the header and then top-level records until MessageEnd; a class record reserves
 * its value slots and pushes a frame, and ReadMembers fills the innermost frame first. A failed
 * step writes the error text and returns false all the way up to Read. Finish sorts the id index
 * before anything is looked up by id, because references may point forward. CheckGraph runs last,
 * as it needs that index to resolve links.
 */
#include "data/NrbfReader.h"

#include <algorithm>
#include <cstring>

namespace nrbf {
namespace {

// State of a single read. Run does not reset the frames or the pending libraries, so Read builds a
// new Reader for each stream.
class Reader {
public:
    Reader(std::span<const std::uint8_t> bytes, Document& doc, std::string& error)
        : begin_(bytes.data()),
          p_(bytes.data()),
          end_(bytes.data() + bytes.size()),
          doc_(doc),
          error_(error) {}

    bool Run();

private:
    // An object whose members are being read: inline objects nest, at most kMaxNesting deep.
    struct Frame {
        std::uint32_t object = 0;
        // The member to go on with after an inner object; equal to the member count if that object
        // was the last member.
        std::uint32_t next = 0;
    };

    // Returns false so that a caller can report and leave in one statement. The offset is the
    // cursor's current place, which is why some callers step back one byte first.
    [[gnu::cold, gnu::noinline]] bool Fail(std::string_view what) {
        error_ = std::string(what) + " at byte " + std::to_string(p_ - begin_);
        return false;
    }
    std::size_t Remaining() const { return static_cast<std::size_t>(end_ - p_); }

    // Checks before it copies, so a short stream leaves the cursor and the output untouched.
    // memcpy allows any alignment but keeps the byte order, so the little-endian stream needs a
    // little-endian host.
    [[gnu::always_inline]] bool Bytes(void* out, std::size_t n) {
        if (Remaining() < n) [[unlikely]]
            return Fail("stream ends early");
        std::memcpy(out, p_, n);
        p_ += n;
        return true;
    }
    [[gnu::always_inline]] bool U8(std::uint8_t& v) {
        if (p_ == end_) [[unlikely]]
            return Fail("stream ends early");
        v = *p_++;
        return true;
    }
    [[gnu::always_inline]] bool I32(std::int32_t& v) { return Bytes(&v, 4); }
    bool Count(std::int32_t& v, std::string_view what) {
        if (!I32(v)) return false;
        if (v < 0) return Fail(std::string(what) + " is negative");
        return true;
    }
    // A length-prefixed text; the usual one-byte length is read here, any other in LongString.
    [[gnu::always_inline]] bool String(std::string_view& out) {
        if (p_ != end_ && *p_ < 0x80) {
            const std::size_t length = *p_;
            // Remaining still counts the length byte, hence the strict comparison: a 3-byte text
            // needs 4 bytes left. A text that is cut short leaves the cursor in place and gets its
            // error from LongString.
            if (length < Remaining()) {  // the length byte and the text
                out = std::string_view(reinterpret_cast<const char*>(p_ + 1), length);
                p_ += 1 + length;
                return true;
            }
        }
        return LongString(out);
    }
    bool LongString(std::string_view& out);
    // The inline value of a primitive; the four a save holds are read here, the rest in
    // OtherPrimitive.
    [[gnu::always_inline]] bool Primitive(PrimitiveType type, Value& v) {
        v.kind = ValueKind::Primitive;
        v.primitive = type;
        switch (type) {
            case PrimitiveType::Boolean:
                if (p_ == end_) [[unlikely]]
                    return Fail("stream ends early");
                if (*p_++ > 1) [[unlikely]]
                    return Fail("Boolean value " + std::to_string(p_[-1]));
                v.b = p_[-1] != 0;
                return true;
            case PrimitiveType::Int32: {
                std::int32_t x = 0;
                // Goes through a 32-bit variable so that the sign is extended: FF FF FF FF becomes
                // -1 in the 64-bit field.
                if (!Bytes(&x, 4)) return false;
                v.i = x;
                return true;
            }
            case PrimitiveType::Int64:
                return Bytes(&v.i, 8);
            case PrimitiveType::Single:
                return Bytes(&v.f, 4);
            default:
                return OtherPrimitive(type, v);
        }
    }
    bool OtherPrimitive(PrimitiveType type, Value& v);

    bool HeaderRecord();
    bool LibraryRecord();
    bool StringRecord(Value& v);
    bool ClassRecord(RecordType type, Value& v);
    bool ClassInfo(ClassLayout& layout, std::int32_t& id);
    bool MemberTypes(ClassLayout& layout);
    bool NewObject(std::int32_t id, ObjectKind kind, std::uint32_t& index);
    bool ReadMembers();
    bool ValueRecord(Value& v, std::uint32_t memberIndex);
    bool Finish();
    bool CheckGraph();

    const std::uint8_t* begin_;
    const std::uint8_t* p_;
    const std::uint8_t* end_;
    Document& doc_;
    std::string& error_;
    Frame stack_[kMaxNesting];
    std::size_t depth_ = 0;
    // Class-typed members whose library had not been defined when their class was read.
    std::vector<std::uint32_t> laterLibraries_;
};

bool Reader::LongString(std::string_view& out) {
    // Length: 7 bits per byte, low first, at most 5 bytes, at most 2^31 - 1.
    std::uint32_t length = 0;
    // The bytes AC 02 give 44 + (2 << 7) = 300.
    for (int shift = 0;; shift += 7) {
        std::uint8_t b = 0;
        if (!U8(b)) return false;
        // The fifth byte starts at bit 28, so only its low 3 bits fit below 2^31. The mask also
        // covers the continuation bit, so the loop ends here at the latest.
        if (shift == 28 && (b & 0xF8)) return Fail("string length too large");
        length |= static_cast<std::uint32_t>(b & 0x7F) << shift;
        if (!(b & 0x80)) break;
    }
    if (length > Remaining())
        return Fail("string length " + std::to_string(length) + " beyond the end");
    out = std::string_view(reinterpret_cast<const char*>(p_), length);
    p_ += length;
    return true;
}

// Reads narrow integers in their own width and then widens them, signed ones into v.i and unsigned
// ones into v.u: the byte FF gives -1 as SByte but 255 as Byte.
bool Reader::OtherPrimitive(PrimitiveType type, Value& v) {
    switch (type) {
        case PrimitiveType::Byte: {
            std::uint8_t x = 0;
            if (!U8(x)) return false;
            v.u = x;
            return true;
        }
        case PrimitiveType::SByte: {
            std::int8_t x = 0;
            if (!Bytes(&x, 1)) return false;
            v.i = x;
            return true;
        }
        case PrimitiveType::Int16: {
            std::int16_t x = 0;
            if (!Bytes(&x, 2)) return false;
            v.i = x;
            return true;
        }
        case PrimitiveType::UInt16: {
            std::uint16_t x = 0;
            if (!Bytes(&x, 2)) return false;
            v.u = x;
            return true;
        }
        case PrimitiveType::UInt32: {
            std::uint32_t x = 0;
            if (!Bytes(&x, 4)) return false;
            v.u = x;
            return true;
        }
        case PrimitiveType::TimeSpan:
            return Bytes(&v.i, 8);
        case PrimitiveType::UInt64:
        case PrimitiveType::DateTime:
            return Bytes(&v.u, 8);
        case PrimitiveType::Double:
            return Bytes(&v.d, 8);
        case PrimitiveType::Decimal:
            return String(v.text);
        case PrimitiveType::Char: {
            // One UTF-8 encoded character.
            std::uint8_t b = 0;
            if (!U8(b)) return false;
            int extra = b < 0x80             ? 0
                        : (b & 0xE0) == 0xC0 ? 1
                        : (b & 0xF0) == 0xE0 ? 2
                        : (b & 0xF8) == 0xF0 ? 3
                                             : -1;
            if (extra < 0) return Fail("bad Char value");
            // The mask keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 further bytes.
            // E2 82 AC gives 2, then 2 * 64 + 2 = 130, then 130 * 64 + 44 = 8364.
            std::uint32_t cp = extra == 0 ? b : (b & (0x3F >> extra));
            for (int k = 0; k < extra; ++k) {
                if (!U8(b)) return false;
                if ((b & 0xC0) != 0x80) return Fail("bad Char value");
                cp = (cp << 6) | (b & 0x3F);
            }
            v.u = cp;
            return true;
        }
        default:
            break;
    }
    return Fail("bad primitive type " + std::to_string(static_cast<int>(type)));
}

bool Reader::HeaderRecord() {
    std::uint8_t type = 0;
    if (!U8(type)) return false;
    if (type != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader))
        return Fail("not a serialization stream (first record " + std::to_string(type) + ")");
    std::int32_t root = 0, header = 0, major = 0, minor = 0;
    if (!I32(root) || !I32(header) || !I32(major) || !I32(minor)) return false;
    if (major != 1 || minor != 0)
        return Fail("unsupported stream version " + std::to_string(major) + "." +
                    std::to_string(minor));
    // No object can have id 0. Whether another root id exists is known only in Finish.
    if (root == 0) return Fail("root id 0");
    doc_.rootId = root;
    return true;
}

bool Reader::LibraryRecord() {
    Library lib;
    if (!I32(lib.id) || !String(lib.name)) return false;
    if (lib.id == 0) return Fail("library id 0");
    if (doc_.FindLibrary(lib.id))
        return Fail("library id " + std::to_string(lib.id) + " defined twice");
    if (doc_.libraries.size() >= kMaxLibraries) return Fail("too many libraries");
    doc_.libraries.push_back(lib);
    return true;
}

// Hands out a position, which stays valid as the list grows, unlike a pointer. A repeated id
// passes here; Finish finds duplicates after sorting, which spares a search per object.
bool Reader::NewObject(std::int32_t id, ObjectKind kind, std::uint32_t& index) {
    if (id == 0) return Fail("object id 0");
    if (doc_.objects.size() >= kMaxObjects) return Fail("too many objects");
    index = static_cast<std::uint32_t>(doc_.objects.size());
    Object o;
    o.id = id;
    o.kind = kind;
    doc_.objects.push_back(o);
    return true;
}

// The text goes into the object for references to its id, and into the value for the member that
// holds it inline.
bool Reader::StringRecord(Value& v) {
    std::int32_t id = 0;
    std::string_view text;
    if (!I32(id) || !String(text)) return false;
    std::uint32_t index = 0;
    if (!NewObject(id, ObjectKind::String, index)) return false;
    doc_.objects[index].text = text;
    v.kind = ValueKind::String;
    v.object = index;
    v.text = text;
    return true;
}

// Members of all classes share one list, and a layout keeps its range in it: if the first class
// has 3 members, the next class starts at firstMember 3.
bool Reader::ClassInfo(ClassLayout& layout, std::int32_t& id) {
    std::int32_t count = 0;
    if (!I32(id) || !String(layout.name) || !Count(count, "member count")) return false;
    // Every member name takes at least one byte.
    if (static_cast<std::size_t>(count) > kMaxMembersPerClass ||
        static_cast<std::size_t>(count) > Remaining())
        return Fail("member count " + std::to_string(count) + " too large");
    if (doc_.members.size() + count > kMaxValues) return Fail("too many members");
    layout.firstMember = static_cast<std::uint32_t>(doc_.members.size());
    layout.memberCount = static_cast<std::uint32_t>(count);
    doc_.members.resize(layout.firstMember + layout.memberCount);
    MemberInfo* members = doc_.members.data() + layout.firstMember;
    const std::uint8_t* names = p_;
    for (std::int32_t k = 0; k < count; ++k)
        if (!String(members[k].name)) return false;
    layout.memberNameBytes = std::string_view(reinterpret_cast<const char*>(names),
                                              static_cast<std::size_t>(p_ - names));
    return true;
}

// The stream holds the type bytes of all members first, then the details of those members that
// need some. Two passes are therefore required; reading details in the first loop would consume
// the next member's type byte.
bool Reader::MemberTypes(ClassLayout& layout) {
    layout.typed = true;
    MemberInfo* members = doc_.members.data() + layout.firstMember;
    if (Remaining() < layout.memberCount) return Fail("stream ends early");
    for (std::uint32_t k = 0; k < layout.memberCount; ++k) {
        const std::uint8_t t = *p_++;
        if (t > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
            p_--;
            return Fail("bad member type " + std::to_string(t));
        }
        members[k].binaryType = static_cast<BinaryType>(t);
    }
    for (std::uint32_t k = 0; k < layout.memberCount; ++k) {
        MemberInfo& m = members[k];
        switch (m.binaryType) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray: {
                std::uint8_t t = 0;
                if (!U8(t)) return false;
                m.primitive = static_cast<PrimitiveType>(t);
                // Null and String are no inline primitives; a zero-byte value would also let
                // a tiny stream describe huge objects.
                bool ok = t >= 1 && t <= 16 && t != 4;
                if (!ok)
                    return Fail("bad primitive type " + std::to_string(t) + " of member '" +
                                std::string(m.name) + "'");
                break;
            }
            case BinaryType::SystemClass:
                if (!String(m.className)) return false;
                break;
            case BinaryType::Class:
                if (!String(m.className) || !I32(m.libraryId)) return false;
                // A library may also be defined after the class that names it.
                if (!doc_.FindLibrary(m.libraryId))
                    laterLibraries_.push_back(layout.firstMember + k);
                break;
            default:
                break;
        }
    }
    return true;
}

// Creates an object whose layout comes from this record or, for ClassWithId, from an earlier one.
// No member values are read here: v gets the object's index at once, and the pushed frame makes
// Run fill the members next.
bool Reader::ClassRecord(RecordType type, Value& v) {
    // Keeps the push at the end inside stack_: with a limit of 32, the last frame goes into slot
    // 31.
    if (depth_ >= kMaxNesting) return Fail("objects nested too deep");
    std::int32_t id = 0;
    std::uint32_t layoutIndex = 0;
    if (type == RecordType::ClassWithId) {
        std::int32_t metadataId = 0;
        if (!I32(id) || !I32(metadataId)) return false;
        // The metadata id names the object whose record first described the class (the
        // latest such record, should a stream describe one id twice).
        layoutIndex = static_cast<std::uint32_t>(doc_.layouts.size());
        // layoutIndex is one past the layout under test, so 0 means no match. With owners 1, 4, 1
        // and metadata id 1 it stops at 3, and the decrement below selects layout 2.
        while (layoutIndex > 0 && doc_.layouts[layoutIndex - 1].ownerId != metadataId)
            --layoutIndex;
        if (layoutIndex == 0)
            return Fail("class metadata id " + std::to_string(metadataId) + " not defined");
        --layoutIndex;
    } else {
        ClassLayout layout;
        if (!ClassInfo(layout, id)) return false;
        if (type == RecordType::SystemClassWithMembersAndTypes ||
            type == RecordType::ClassWithMembersAndTypes)
            if (!MemberTypes(layout)) return false;
        if (type == RecordType::ClassWithMembers || type == RecordType::ClassWithMembersAndTypes) {
            if (!I32(layout.libraryId)) return false;
            if (!doc_.FindLibrary(layout.libraryId))
                return Fail("library id " + std::to_string(layout.libraryId) + " not defined");
        }
        if (doc_.layouts.size() >= kMaxLayouts) return Fail("too many classes");
        layout.ownerId = id;
        layoutIndex = static_cast<std::uint32_t>(doc_.layouts.size());
        doc_.layouts.push_back(layout);
    }
    const std::uint32_t count = doc_.layouts[layoutIndex].memberCount;
    if (doc_.values.size() + count > kMaxValues) return Fail("too many values");
    std::uint32_t index = 0;
    if (!NewObject(id, ObjectKind::Class, index)) return false;
    doc_.objects[index].layout = layoutIndex;
    doc_.objects[index].firstValue = static_cast<std::uint32_t>(doc_.values.size());
    // Reserves all slots before any member is read, so an object's values stay in one run: if an
    // outer object takes slots 0 to 2, its first inner object starts at 3.
    doc_.values.resize(doc_.values.size() + count);
    v.kind = ValueKind::Object;
    v.object = index;
    // An object without members is complete already, so its owner goes straight on with the next
    // member.
    if (count > 0) stack_[depth_++] = {index, 0};
    return true;
}

// Reads one value that starts with a record code. Library records may come before it and are
// stored on the way, hence the loop. Array and multiple-null records reach the default branch and
// fail the read.
bool Reader::ValueRecord(Value& v, std::uint32_t memberIndex) {
    for (;;) {
        std::uint8_t code = 0;
        if (!U8(code)) return false;
        switch (static_cast<RecordType>(code)) {
            case RecordType::BinaryLibrary:
                if (!LibraryRecord()) return false;
                continue;
            case RecordType::BinaryObjectString:
                return StringRecord(v);
            case RecordType::MemberReference:
                v.kind = ValueKind::Reference;
                if (!I32(v.id)) return false;
                if (v.id == 0) return Fail("reference to id 0");
                return true;
            case RecordType::ObjectNull:
                v.kind = ValueKind::Null;
                return true;
            case RecordType::MemberPrimitiveTyped: {
                std::uint8_t t = 0;
                if (!U8(t)) return false;
                if (t == 0 || t > 16 || t == 4)
                    return Fail("bad primitive type " + std::to_string(t));
                return Primitive(static_cast<PrimitiveType>(t), v);
            }
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
                return ClassRecord(static_cast<RecordType>(code), v);
            default:
                p_--;
                return Fail("unexpected record " + std::to_string(code) + " (" +
                            std::string(RecordTypeName(code)) + ") as value of member '" +
                            std::string(doc_.members[memberIndex].name) + "'");
        }
    }
}

// Reads the members of the innermost open object until it is complete, or until a member's
// value opens an inline object, whose members come first.
bool Reader::ReadMembers() {
    Frame& frame = stack_[depth_ - 1];
    const std::uint32_t objectIndex = frame.object;
    // o and layout hold only until the first value record, which may move both lists, so the loop
    // uses the copies below.
    const Object& o = doc_.objects[objectIndex];
    const ClassLayout& layout = doc_.layouts[o.layout];
    const std::uint32_t firstMember = layout.firstMember;
    const std::uint32_t firstValue = o.firstValue;
    const std::uint32_t count = layout.memberCount;
    const bool typed = layout.typed;
    // A value record may add members, values and objects (and so move them): these are
    // fetched again after each one.
    const MemberInfo* members = doc_.members.data() + firstMember;
    Value* values = doc_.values.data() + firstValue;
    for (std::uint32_t k = frame.next; k < count;) {
        // Inline primitives have no record code; the layout alone tells how many bytes to take.
        // Untyped layouts send every member through ValueRecord.
        if (typed && members[k].binaryType == BinaryType::Primitive) {
            if (!Primitive(members[k].primitive, values[k])) return false;
            ++k;
            continue;
        }
        const std::size_t depth = depth_;
        // A local, because ValueRecord may move doc_.values and leave a reference to the slot
        // dangling.
        Value v;
        if (!ValueRecord(v, firstMember + k)) return false;
        members = doc_.members.data() + firstMember;
        values = doc_.values.data() + firstValue;
        values[k] = v;
        // Kept for CheckGraph. An inline string is left out, as it exists already and refers to
        // nothing.
        if (v.kind == ValueKind::Reference || v.kind == ValueKind::Object)
            doc_.links.emplace_back(objectIndex, firstValue + k);
        ++k;
        if (depth_ != depth) {  // an inline object with members of its own
            // Saves the place before giving way to the inner object. If member 0 opened it, next
            // becomes 1; Run's next call reads the inner members, and once their frame is popped,
            // reading resumes here with member 1.
            stack_[depth - 1].next = k;
            return true;
        }
    }
    --depth_;
    return true;
}

// Replaces recursion with the frame stack. Open frames come before any new top-level record,
// because member values directly follow their class record in the stream.
bool Reader::Run() {
    doc_.Clear();
    if (!HeaderRecord()) return false;
    for (;;) {
        if (depth_ > 0) {
            if (!ReadMembers()) return false;
            continue;
        }
        std::uint8_t code = 0;
        if (!U8(code)) return false;
        Value unused;
        switch (static_cast<RecordType>(code)) {
            case RecordType::MessageEnd:
                return Finish();
            case RecordType::BinaryLibrary:
                if (!LibraryRecord()) return false;
                break;
            case RecordType::BinaryObjectString:
                if (!StringRecord(unused)) return false;
                break;
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
                if (!ClassRecord(static_cast<RecordType>(code), unused)) return false;
                break;
            default:
                p_--;
                return Fail("unsupported record " + std::to_string(code) + " (" +
                            std::string(RecordTypeName(code)) + ")");
        }
    }
}

// The order matters: Root and CheckGraph look objects up through Find, which needs the index
// sorted and free of duplicates.
bool Reader::Finish() {
    auto& index = doc_.index;
    index.resize(doc_.objects.size());
    for (std::uint32_t k = 0; k < doc_.objects.size(); ++k) index[k] = {doc_.objects[k].id, k};
    std::sort(index.begin(), index.end());
    // Pairs sort by id first, so equal ids are neighbours and one pass finds them.
    for (std::size_t k = 1; k < index.size(); ++k)
        if (index[k].first == index[k - 1].first)
            return Fail("object id " + std::to_string(index[k].first) + " defined twice");
    const Object* root = doc_.Root();
    if (!root) return Fail("root object " + std::to_string(doc_.rootId) + " not defined");
    if (root->kind != ObjectKind::Class) return Fail("root object is not a class instance");
    // By now every library record has been read, so a library that is still unknown is an error.
    for (const std::uint32_t k : laterLibraries_) {
        const MemberInfo& m = doc_.members[k];
        if (!doc_.FindLibrary(m.libraryId))
            return Fail("member '" + std::string(m.name) + "' names undefined library " +
                        std::to_string(m.libraryId));
    }
    return CheckGraph();
}

// Every reference must name an object of the stream, and a save graph is a tree (with
// shared texts): any cycle of class objects is rejected.
bool Reader::CheckGraph() {
    const auto objectCount = static_cast<std::uint32_t>(doc_.objects.size());
    constexpr std::uint32_t kNoEdge = ~0u;
    // Resolve each link to its target; only links between class objects are edges.
    auto& start = doc_.edgeStart;
    start.assign(objectCount + 1, 0);
    // Replaces the value index in each link with its target object, so this loop can run only once
    // per read. Only a reference can fail to resolve, which is why v.id is the valid field in the
    // error text.
    for (auto& [owner, target] : doc_.links) {
        const Value& v = doc_.values[target];
        const Object* o = doc_.Target(v);
        if (!o) return Fail("reference to undefined object " + std::to_string(v.id));
        target = o->kind == ObjectKind::Class ? static_cast<std::uint32_t>(o - doc_.objects.data())
                                              : kNoEdge;
        // Counts go one slot up, so the running sum below turns start[k] into the number of edges
        // owned by the objects before k.
        if (target != kNoEdge) ++start[owner + 1];
    }
    // Edges grouped by owner: object k's targets are edgeTarget[start[k] .. start[k + 1]).
    for (std::uint32_t k = 0; k < objectCount; ++k) start[k + 1] += start[k];
    auto& edges = doc_.edgeTarget;
    edges.resize(start[objectCount]);
    for (const auto& [owner, target] : doc_.links)
        if (target != kNoEdge) edges[start[owner]++] = target;
    // The fill used start[owner] as its write cursor, so each entry now holds the next object's
    // start; moving them up one slot restores the ranges. With edges 0 to 1, 0 to 2 and 1 to 2
    // among three objects, start is 0 2 3 3 before the fill, 2 3 3 3 after it, and 0 2 3 3 again
    // here.
    for (std::uint32_t k = objectCount; k > 0; --k) start[k] = start[k - 1];
    start[0] = 0;

    // Iterative depth-first search; state 0 = unseen, 1 = on the path, 2 = done.
    auto& state = doc_.visitState;
    state.assign(objectCount, 0);
    auto& path = doc_.visitPath;  // (object, next edge)
    path.clear();
    // Starts from every object and not just the root, so a cycle that the root does not reach is
    // found too.
    for (std::uint32_t first = 0; first < objectCount; ++first) {
        if (state[first] || start[first] == start[first + 1]) continue;
        path.push_back({first, start[first]});
        state[first] = 1;
        while (!path.empty()) {
            auto& [object, next] = path.back();
            if (next == start[object + 1]) {
                state[object] = 2;
                path.pop_back();
                continue;
            }
            // Advances next before the push below, which may move the path and invalidate the
            // reference; the object later resumes at its following edge.
            const std::uint32_t t = edges[next++];
            // State 1 means t is on the current path, so this edge closes a cycle. A finished
            // object is passed over: with 0 to 1, 0 to 2 and 1 to 2, object 2 is reached twice and
            // accepted.
            if (state[t] == 1)
                return Fail("reference cycle through object " + std::to_string(doc_.objects[t].id));
            if (state[t] == 0) {
                state[t] = 1;
                path.push_back({t, start[t]});
            }
        }
    }
    return true;
}

}  // namespace

// Use doc only after a true result: an oversized stream leaves its old content, and a later
// failure leaves it partly filled. error is written only on failure.
bool Read(std::span<const std::uint8_t> bytes, Document& doc, std::string& error) {
    if (bytes.size() > kMaxStreamBytes) {
        error = "stream of " + std::to_string(bytes.size()) + " bytes is too large";
        return false;
    }
    return Reader(bytes, doc, error).Run();
}

}  // namespace nrbf
