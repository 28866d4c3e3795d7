/*
 * Converts between the bytes of a saved GameData and its records. For each saved class a
 * RecordClass is built once from its field table; decoding uses its member names, and encoding
 * uses its prepared class record and size bound. Read parses the bytes into a Document, then
 * Decode checks the root and fills new config and user records, with the level record decoded
 * through a callback. Write adds up an upper bound, makes that much room and emits the message in
 * one pass, drawing object ids from one running counter shared by the records.
 */
#include "data/SaveFileFormat.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "data/NrbfReader.h"
#include "data/NrbfWriter.h"
#include "data/SaveRecordFields.h"

namespace Base {
namespace {

using nrbf::BinaryType;
using nrbf::Document;
using nrbf::Object;
using nrbf::PrimitiveType;
using nrbf::Value;
using nrbf::ValueKind;

// Library ids our writer uses (the order in which the platform's serializer numbers them).
constexpr std::int32_t kGameLibraryId = 2;
// Class records of LevelData and CurrencyType refer to this id, so it has to equal the id of the
// library record that Write emits. Ids 3 and 4 in between belong to the two main records.
constexpr std::int32_t kFrameworkLibraryId = 5;

// Accepts a null object and returns false for it, so callers can pass the result of Target without
// a test of their own. The kind is tested before the layout is asked for, and the library is not
// compared.
bool IsClass(const Document& doc, const Object* o, std::string_view name) {
    return o && o->kind == nrbf::ObjectKind::Class && doc.Layout(*o).name == name;
}

std::string Where(std::string_view cls, std::string_view member) {
    return "member '" + std::string(member) + "' of " + std::string(cls);
}

// The type must match exactly; an Int32 value is not widened for an Int64 field.
bool Primitive(const Value& v, PrimitiveType t) {
    return v.kind == ValueKind::Primitive && v.primitive == t;
}

// Takes the enum either as a bare Int32 or as a boxed object whose one member "value__" holds the
// Int32, which is the form Write produces. The number is cast without checking that CurrencyType
// names it.
bool DecodeCurrency(const Document& doc, const Value& v, CurrencyType& out) {
    if (Primitive(v, PrimitiveType::Int32)) {
        out = static_cast<CurrencyType>(v.i);
        return true;
    }
    const Object* o = doc.Target(v);
    if (!IsClass(doc, o, "CurrencyType")) return false;
    auto members = doc.Members(*o);
    auto values = doc.Values(*o);
    // The count is tested first because the tests after it index element 0 of both spans.
    if (members.size() != 1 || members[0].name != "value__" ||
        !Primitive(values[0], PrimitiveType::Int32))
        return false;
    out = static_cast<CurrencyType>(values[0].i);
    return true;
}

template <class T>
bool DecodeField(const Document& doc, const Field<T>& field, const Value& v, T& record) {
    void* p = field.address(record);
    switch (field.kind) {
        case FieldKind::Bool:
            if (!Primitive(v, PrimitiveType::Boolean)) return false;
            *static_cast<bool*>(p) = v.b;
            return true;
        case FieldKind::Int32:
            if (!Primitive(v, PrimitiveType::Int32)) return false;
            *static_cast<std::int32_t*>(p) = static_cast<std::int32_t>(v.i);
            return true;
        case FieldKind::Int64:
            if (!Primitive(v, PrimitiveType::Int64)) return false;
            *static_cast<std::int64_t*>(p) = v.i;
            return true;
        case FieldKind::Single:
            if (!Primitive(v, PrimitiveType::Single)) return false;
            *static_cast<float*>(p) = v.f;
            return true;
        case FieldKind::Text: {
            auto* text = static_cast<NullableString*>(p);
            // Null is a value of its own here, not a missing one: the field becomes a null text,
            // which differs from an empty one and is written back as null.
            if (v.kind == ValueKind::Null) {
                text->SetNull();
                return true;
            }
            const Object* o = doc.Target(v);
            if (!o || o->kind != nrbf::ObjectKind::String) return false;
            // Assign copies the characters. The document only holds views into the input bytes, so
            // the decoded record must not depend on either of them afterwards.
            text->Assign(o->text);
            return true;
        }
        case FieldKind::Currency:
            return DecodeCurrency(doc, v, *static_cast<CurrencyType*>(p));
        case FieldKind::Record:
            return false;  // linked records are decoded by their owner
    }
    return false;
}

// The member specs of a record's class record.
template <class T>
std::vector<nrbf::MemberSpec> Specs(std::span<const Field<T>> fields) {
    std::vector<nrbf::MemberSpec> specs;
    for (const auto& f : fields) {
        // A new spec starts as BinaryType::Primitive, so the four primitive cases set just the
        // primitive type, while the others replace the binary type.
        nrbf::MemberSpec s;
        s.name = f.name;
        switch (f.kind) {
            case FieldKind::Bool:
                s.primitive = PrimitiveType::Boolean;
                break;
            case FieldKind::Int32:
                s.primitive = PrimitiveType::Int32;
                break;
            case FieldKind::Int64:
                s.primitive = PrimitiveType::Int64;
                break;
            case FieldKind::Single:
                s.primitive = PrimitiveType::Single;
                break;
            case FieldKind::Text:
                s.binaryType = BinaryType::String;
                break;
            case FieldKind::Currency:
                s.binaryType = BinaryType::Class;
                s.className = "CurrencyType";
                s.libraryId = kFrameworkLibraryId;
                break;
            case FieldKind::Record:
                s.binaryType = BinaryType::Class;
                s.className = f.className;
                s.libraryId = kFrameworkLibraryId;  // LevelData is a framework class
                break;
        }
        specs.push_back(s);
    }
    return specs;
}

// A class record starts with its record type and object id; the rest (the tail) is the same
// for every object of the class.
constexpr std::size_t kClassRecordHead = 5;

// Writes a complete class record with the placeholder id 0 and drops its first five bytes, one for
// the record type and four for the id. Putting a real head before the remainder gives the record
// of any object of that class.
std::string ClassRecordTail(std::string_view name, std::span<const nrbf::MemberSpec> specs,
                            std::int32_t libraryId) {
    std::string out;
    nrbf::Writer(out).ClassWithMembersAndTypes(0, name, specs, libraryId);
    return out.substr(kClassRecordHead);
}

// Puts the head back in front of a prepared tail. The caller must have kClassRecordHead +
// tail.size() bytes of room at `p`.
char* ClassRecord(char* p, std::int32_t id, std::string_view tail) {
    p = nrbf::encode::Byte(p,
                           static_cast<std::uint8_t>(nrbf::RecordType::ClassWithMembersAndTypes));
    p = nrbf::encode::Int32(p, id);
    return nrbf::encode::Raw(p, tail.data(), tail.size());
}

// Enums are boxed inline as a "CurrencyType" with the single member "value__".
const std::string& CurrencyTail() {
    static const nrbf::MemberSpec value{"value__", BinaryType::Primitive, PrimitiveType::Int32};
    static const std::string tail =
        ClassRecordTail("CurrencyType", std::span(&value, 1), kFrameworkLibraryId);
    return tail;
}

// One saved class: its members for reading and everything about its record that does not
// depend on the values, for writing.
template <class T>
struct RecordClass {
    // Size of the id array in Write, which lives on the stack. The constructor refuses longer
    // tables, so an index into `fields` also fits that array.
    static constexpr std::size_t kMaxFields = 64;

    std::span<const Field<T>> fields;
    // What a stream holds for the member names when it lists exactly our members in our
    // order (each name with its length prefix).
    std::string nameBytes;
    std::string tail;  // our class record after its record type and object id
    // For a text field listed twice (once more under its base class): the index of its first
    // listing, whose text object the second refers to; -1 for all other fields.
    std::vector<int> firstListing;
    // The most bytes the record and its values take, not counting the texts themselves.
    std::size_t bound = 0;

    RecordClass(std::string_view name, std::int32_t libraryId, std::span<const Field<T>> list)
        : fields(list) {
        if (fields.size() > kMaxFields) throw std::logic_error("too many saved fields");
        std::string names;
        // Names go through the same length-prefixed encoding as in a class record, so DecodeRecord
        // can compare them with the stream's bytes in one go.
        for (const auto& f : fields) nrbf::Writer(names).Text(f.name);
        nameBytes = std::move(names);
        tail = ClassRecordTail(name, Specs(fields), libraryId);
        // Gives the fields something to point into; only addresses within it are compared, never
        // its values.
        T probe;
        bound = kClassRecordHead + tail.size();
        for (std::size_t k = 0; k < fields.size(); ++k) {
            firstListing.push_back(-1);
            // Two listings are the same text when their addresses are equal. The search takes the
            // earliest match, so the index found always belongs to an entry marked -1: if one text
            // is listed at 2, 7 and 9, entries 7 and 9 both get 2.
            for (std::size_t j = 0; j < k && fields[k].kind == FieldKind::Text; ++j)
                if (fields[j].address(probe) == fields[k].address(probe)) {
                    firstListing[k] = static_cast<int>(j);
                    break;
                }
            bound += ValueBound(fields[k].kind);
        }
    }

    static std::size_t ValueBound(FieldKind kind) {
        using namespace nrbf::encode;
        switch (kind) {
            case FieldKind::Bool:
                return 1;
            case FieldKind::Int32:
            case FieldKind::Single:
                return 4;
            case FieldKind::Int64:
                return 8;
            case FieldKind::Text:
                // A text is written as a null (1 byte), a reference (5) or a string record (up to
                // 10 plus its characters). The characters vary per record, so Bound adds them.
                return std::max({kNullSize, kReferenceSize, kMaxStringOverhead});
            case FieldKind::Currency:
                // The first box carries the full layout, later ones just 9 bytes, and both are
                // followed by a 4-byte value. The tail is 31 bytes, so the result is max(5 + 31,
                // 9) + 4 = 40. Counting the larger form for each field can overshoot but not fall
                // short.
                return std::max(kClassRecordHead + CurrencyTail().size(), kClassWithIdSize) + 4;
            case FieldKind::Record:
                // Covers only the reference. The linked record's own bytes are counted by its own
                // RecordClass.
                return kReferenceSize;
        }
        return 0;
    }

    static const NullableString& TextOf(const Field<T>& f, const T& record) {
        return *static_cast<const NullableString*>(f.address(const_cast<T&>(record)));
    }

    // A text listed twice is counted twice although its second listing is written as a reference,
    // so this is an upper bound and not the exact size. A null text has no characters and adds
    // nothing.
    std::size_t Bound(const T& record) const {
        std::size_t n = bound;
        for (const auto& f : fields)
            if (f.kind == FieldKind::Text) n += TextOf(f, record).str().size();
        return n;
    }

    // The field of member `k` named `name`, or null when the record has no such field.
    const Field<T>* Find(std::size_t k, std::string_view name) const {
        // Tries the same position first, which hits at once when the stream agrees with the table
        // up to here. The stream may list more members than the table, so `k` is checked before it
        // is used.
        if (k < fields.size() && fields[k].name == name) return &fields[k];
        for (const auto& f : fields)
            if (f.name == name) return &f;
        return nullptr;
    }

    // Writes the class record and the values at `p`, which has room for Bound(record) bytes.
    // Texts, boxes and a linked record take the next ids; `linked` receives the linked
    // record's id.
    char* Write(char* p, std::int32_t id, const T& record, std::int32_t& nextId,
                std::int32_t& linked) const {
        namespace encode = nrbf::encode;
        p = ClassRecord(p, id, tail);
        auto& r = const_cast<T&>(record);  // addresses are only read here
        // Filled only where a string record is written; the other entries stay unset. An entry is
        // read only through firstListing, which points to an earlier field.
        std::int32_t textIds[kMaxFields];
        std::int32_t currencyMeta = 0;
        for (std::size_t k = 0; k < fields.size(); ++k) {
            const Field<T>& f = fields[k];
            const void* a = f.address(r);
            switch (f.kind) {
                case FieldKind::Bool:
                    p = encode::Boolean(p, *static_cast<const bool*>(a));
                    break;
                case FieldKind::Int32:
                    p = encode::Int32(p, *static_cast<const std::int32_t*>(a));
                    break;
                case FieldKind::Int64:
                    p = encode::Int64(p, *static_cast<const std::int64_t*>(a));
                    break;
                case FieldKind::Single:
                    p = encode::Single(p, *static_cast<const float*>(a));
                    break;
                case FieldKind::Text: {
                    const auto& text = *static_cast<const NullableString*>(a);
                    // Must be tested before the repeated listing. Both listings share one text, so
                    // if it is not null here it was not null at the first listing either, and that
                    // listing has already stored its id.
                    if (text.isNull()) {
                        p = encode::Null(p);
                    } else if (firstListing[k] >= 0) {
                        p = encode::Reference(p, textIds[firstListing[k]]);
                    } else {
                        textIds[k] = nextId++;
                        p = encode::String(p, textIds[k], text.str());
                    }
                    break;
                }
                case FieldKind::Currency: {
                    // The box's layout is given once per record, then reused.
                    const std::int32_t boxId = -(nextId++);
                    // Boxes take the negated counter value, as inline value types do in this
                    // format. Zero can mark "no box yet" because the ids handed out start above
                    // it. With nextId at 12, the first box is -12 with its full layout, and a
                    // second one right after it is -13 and names -12 as its layout.
                    if (currencyMeta == 0) {
                        p = ClassRecord(p, boxId, CurrencyTail());
                        currencyMeta = boxId;
                    } else {
                        p = encode::ClassWithId(p, boxId, currencyMeta);
                    }
                    p = encode::Int32(
                        p, static_cast<std::int32_t>(*static_cast<const CurrencyType*>(a)));
                    break;
                }
                case FieldKind::Record:
                    // Only reserves the id; the caller must write the linked record under it
                    // later. There is room for one id, so a table may hold at most one Record
                    // field.
                    linked = nextId++;
                    p = encode::Reference(p, linked);
                    break;
            }
        }
        return p;
    }
};

// Built on the first call and kept for the whole run, so the tails and name bytes are computed
// once. The same holds for the two functions below.
const RecordClass<GameConfig>& GameConfigClass() {
    static const RecordClass<GameConfig> c("GameConfig", kGameLibraryId,
                                           SaveRecordFields::GameConfigMembers());
    return c;
}
const RecordClass<UserData>& UserDataClass() {
    static const RecordClass<UserData> c("UserData", kGameLibraryId,
                                         SaveRecordFields::UserDataMembers());
    return c;
}
const RecordClass<LevelData>& LevelDataClass() {
    static const RecordClass<LevelData> c("LevelData", kFrameworkLibraryId,
                                          SaveRecordFields::LevelDataMembers());
    return c;
}

// Decodes the members named in `list`; for a Record field, hands its target to `link`.
// Unknown members are skipped.
template <class T, class Link>
bool DecodeRecord(const Document& doc, const Object& o, std::string_view cls,
                  const RecordClass<T>& list, T& record, std::string& error, Link&& link) {
    auto members = doc.Members(o);
    auto values = doc.Values(o);
    // The usual case: the stream lists our members in our order, so member k is field k.
    const bool ours = doc.Layout(o).memberNameBytes == list.nameBytes;
    // Fields the stream does not list keep what the record held before the call, which is how
    // defaults survive in files that lack them.
    for (std::size_t k = 0; k < members.size(); ++k) {
        // Equal name bytes also mean an equal number of names, since each carries its length, so
        // indexing with `k` stays within the table.
        const Field<T>* field = ours ? &list.fields[k] : list.Find(k, members[k].name);
        if (!field) continue;
        if (field->kind == FieldKind::Record) {
            const Object* target = doc.Target(values[k]);
            // A null or unresolved link fails here too, because IsClass is false for a null
            // object.
            if (!IsClass(doc, target, field->className)) {
                error = Where(cls, field->name) + " is not a " + std::string(field->className);
                return false;
            }
            // No message is added here: a callback that fails has to set `error` itself.
            if (!link(*field, *target)) return false;
            continue;
        }
        if (!DecodeField(doc, *field, values[k], record)) [[unlikely]] {
            error = Where(cls, field->name) + " has the wrong type";
            return false;
        }
    }
    return true;
}

// The level record is stored inside UserData, so its callback decodes straight into that member.
// The inner callback just fails, as a level record is not expected to link to a further one.
bool DecodeUserData(const Document& doc, const Object& o, UserData& user, std::string& error) {
    return DecodeRecord(doc, o, "UserData", UserDataClass(), user, error,
                        [&](const Field<UserData>&, const Object& target) {
                            auto& level = user.levelData;
                            return DecodeRecord(doc, target, "LevelData", LevelDataClass(), level,
                                                error,
                                                [](const auto&, const Object&) { return false; });
                        });
}

}  // namespace

bool SaveFileFormat::Decode(const Document& doc, GameData& out, std::string& error) {
    const Object* root = doc.Root();
    if (!IsClass(doc, root, "GameData")) {
        error = "root object is a " + std::string(root ? doc.Layout(*root).name : "?") +
                ", not a GameData";
        return false;
    }
    // Decoding fills new records, and `out` is assigned only at the end. A failure therefore
    // leaves `out` as it was, and others who share its previous records do not see them change.
    auto config = std::make_shared<GameConfig>();
    auto user = std::make_shared<UserData>();
    // The name for a stream whose user record lists none; a listed name replaces it, even when
    // that is null.
    user->name = NullableString("YOU");
    bool haveConfig = false, haveUser = false;
    auto members = doc.Members(*root);
    auto values = doc.Values(*root);
    for (std::size_t k = 0; k < members.size(); ++k) {
        const bool isConfig = members[k].name == "gameConfig";
        // Other members of the root are ignored, and the two wanted ones may come in either order.
        if (!isConfig && members[k].name != "userData") continue;
        const Object* target = doc.Target(values[k]);
        const std::string_view cls = isConfig ? "GameConfig" : "UserData";
        if (!IsClass(doc, target, cls)) {
            error = Where("GameData", members[k].name) + " is not a " + std::string(cls);
            return false;
        }
        if (isConfig) {
            if (!DecodeRecord(doc, *target, "GameConfig", GameConfigClass(), *config, error,
                              [](const auto&, const Object&) { return false; }))
                return false;
            haveConfig = true;
        } else {
            if (!DecodeUserData(doc, *target, *user, error)) return false;
            haveUser = true;
        }
    }
    // When both are missing, the message names gameConfig.
    if (!haveConfig || !haveUser) {
        error = std::string("GameData has no ") + (haveConfig ? "userData" : "gameConfig");
        return false;
    }
    out.gameConfig = std::move(config);
    out.userData = std::move(user);
    return true;
}

bool SaveFileFormat::Read(std::span<const std::uint8_t> bytes, GameData& out, std::string& error,
                          nrbf::Document* scratch) {
    // Without a scratch document, one is made for this call and the function calls itself once
    // with it. Passing one in lets repeated reads reuse its buffers.
    if (!scratch) {
        Document local;
        return Read(bytes, out, error, &local);
    }
    // Decode runs only on a document that was read completely, since its contents are unspecified
    // after a failed read.
    return nrbf::Read(bytes, *scratch, error) && Decode(*scratch, out, error);
}

// Appends to `out` and keeps what it already holds. Both record pointers in `data` must be set, as
// they are dereferenced without a test.
void SaveFileFormat::Write(const GameData& data, std::string& out) {
    namespace encode = nrbf::encode;
    static const nrbf::MemberSpec rootSpecs[] = {
        {"gameConfig", BinaryType::Class, PrimitiveType::None, "GameConfig", kGameLibraryId},
        {"userData", BinaryType::Class, PrimitiveType::None, "UserData", kGameLibraryId},
    };
    static const std::string rootTail = ClassRecordTail("GameData", rootSpecs, kGameLibraryId);
    const auto& config = GameConfigClass();
    const auto& user = UserDataClass();
    const auto& level = LevelDataClass();
    const GameConfig& c = *data.gameConfig;
    const UserData& u = *data.userData;

    // All the room the message can take, then its bytes in one pass.
    const std::size_t bound = encode::kHeaderSize + 2 * encode::kMaxStringOverhead +
                              kGameLibrary.size() + kFrameworkLibrary.size() + kClassRecordHead +
                              rootTail.size() + 2 * encode::kReferenceSize + config.Bound(c) +
                              user.Bound(u) + level.Bound(u.levelData) + encode::kMessageEndSize;
    // `p` points into the string's own buffer, so `out` must not be resized until the last encoder
    // is done.
    const std::size_t start = out.size();
    out.resize(start + bound);
    char* p = out.data() + start;

    // Ids as the platform's serializer hands them out: root 1, game library 2, the two
    // records 3 and 4, framework library 5, then texts, boxes and the level record in the
    // order they are met.
    constexpr std::int32_t rootId = 1, configId = 3, userId = 4;
    // Ids 1 to 5 are fixed, so the counter starts at 6. It is passed by reference through the
    // three record writes below, which keeps ids unique across them.
    std::int32_t nextId = 6, levelId = 0, none = 0;
    p = encode::Header(p, rootId);
    p = encode::Library(p, kGameLibraryId, kGameLibrary);
    p = ClassRecord(p, rootId, rootTail);
    // These references point forward: objects 3 and 4 follow further down, so configId and userId
    // must be the ids given to their Write calls.
    p = encode::Reference(p, configId);
    p = encode::Reference(p, userId);
    // Has to come before the first record that names this library, which can be a currency box
    // inside either of the next two records.
    p = encode::Library(p, kFrameworkLibraryId, kFrameworkLibrary);
    p = config.Write(p, configId, c, nextId, none);
    p = user.Write(p, userId, u, nextId, levelId);
    // Must follow the user record, whose Write sets levelId. If the config used ids 6 and 7, the
    // user's texts, boxes and link start at 8, and the level's texts follow after those.
    p = level.Write(p, levelId, u.levelData, nextId, none);
    p = encode::MessageEnd(p);
    // Cuts off the room the bound allowed for but the message did not need.
    out.resize(static_cast<std::size_t>(p - out.data()));
}

}  // namespace Base
