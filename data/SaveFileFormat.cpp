#include "data/SaveFileFormat.h"

#include <array>
#include <cstring>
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
constexpr std::int32_t kFrameworkLibraryId = 5;

bool IsClass(const Document& doc, const Object* o, std::string_view name) {
    return o && o->kind == nrbf::ObjectKind::Class && doc.Layout(*o).name == name;
}

std::string Where(std::string_view cls, std::string_view member) {
    return "member '" + std::string(member) + "' of " + std::string(cls);
}

bool Primitive(const Value& v, PrimitiveType t) {
    return v.kind == ValueKind::Primitive && v.primitive == t;
}

bool DecodeCurrency(const Document& doc, const Value& v, CurrencyType& out) {
    if (Primitive(v, PrimitiveType::Int32)) {
        out = static_cast<CurrencyType>(v.i);
        return true;
    }
    const Object* o = doc.Target(v);
    if (!IsClass(doc, o, "CurrencyType")) return false;
    auto members = doc.Members(*o);
    auto values = doc.Values(*o);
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
            if (v.kind == ValueKind::Null) {
                text->SetNull();
                return true;
            }
            const Object* o = doc.Target(v);
            if (!o || o->kind != nrbf::ObjectKind::String) return false;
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

// Decodes the members named in `fields`; for a Record field, hands its target to `link`.
template <class T, class Link>
bool DecodeRecord(const Document& doc, const Object& o, std::string_view cls,
                  std::span<const Field<T>> fields, T& record, std::string& error, Link&& link) {
    auto members = doc.Members(o);
    auto values = doc.Values(o);
    for (std::size_t k = 0; k < members.size(); ++k) {
        // Files list members in our order; look further only when they do not.
        const Field<T>* field = nullptr;
        if (k < fields.size() && fields[k].name == members[k].name)
            field = &fields[k];
        else
            for (const auto& f : fields)
                if (f.name == members[k].name) field = &f;
        if (!field) continue;
        if (field->kind == FieldKind::Record) {
            const Object* target = doc.Target(values[k]);
            if (!IsClass(doc, target, field->className)) {
                error = Where(cls, field->name) + " is not a " + std::string(field->className);
                return false;
            }
            if (!link(*field, *target)) return false;
            continue;
        }
        if (!DecodeField(doc, *field, values[k], record)) {
            error = Where(cls, field->name) + " has the wrong type";
            return false;
        }
    }
    return true;
}

bool DecodeUserData(const Document& doc, const Object& o, UserData& user, std::string& error) {
    return DecodeRecord(doc, o, "UserData", SaveRecordFields::UserDataMembers(), user, error,
                        [&](const Field<UserData>&, const Object& target) {
                            auto& level = user.levelData;
                            return DecodeRecord(doc, target, "LevelData",
                                                SaveRecordFields::LevelDataMembers(), level, error,
                                                [](const auto&, const Object&) { return false; });
                        });
}

// Emits member specs and values for one record.
class RecordWriter {
public:
    RecordWriter(nrbf::Writer& w, std::int32_t& nextId) : w_(w), nextId_(nextId) {}

    template <class T>
    static std::vector<nrbf::MemberSpec> Specs(std::span<const Field<T>> fields) {
        std::vector<nrbf::MemberSpec> specs;
        for (const auto& f : fields) {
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

    // Writes the values; returns the id given to a linked record (0 when none).
    template <class T>
    std::int32_t Values(std::span<const Field<T>> fields, const T& record) {
        auto& r = const_cast<T&>(record);  // addresses are only read here
        std::int32_t linked = 0;
        texts_.clear();
        std::int32_t currencyMeta = 0;
        for (const auto& f : fields) {
            void* p = f.address(r);
            switch (f.kind) {
                case FieldKind::Bool:
                    w_.Boolean(*static_cast<bool*>(p));
                    break;
                case FieldKind::Int32:
                    w_.Int32(*static_cast<std::int32_t*>(p));
                    break;
                case FieldKind::Int64:
                    w_.Int64(*static_cast<std::int64_t*>(p));
                    break;
                case FieldKind::Single:
                    w_.Single(*static_cast<float*>(p));
                    break;
                case FieldKind::Text:
                    Text(p, *static_cast<NullableString*>(p));
                    break;
                case FieldKind::Currency: {
                    // Enums are boxed inline; the box's layout is given once, then reused.
                    const std::int32_t id = -(nextId_++);
                    if (currencyMeta == 0) {
                        static constexpr nrbf::MemberSpec value{"value__", BinaryType::Primitive,
                                                                PrimitiveType::Int32};
                        w_.ClassWithMembersAndTypes(id, "CurrencyType", std::span(&value, 1),
                                                    kFrameworkLibraryId);
                        currencyMeta = id;
                    } else {
                        w_.ClassWithId(id, currencyMeta);
                    }
                    w_.Int32(static_cast<std::int32_t>(*static_cast<CurrencyType*>(p)));
                    break;
                }
                case FieldKind::Record:
                    linked = nextId_++;
                    w_.Reference(linked);
                    break;
            }
        }
        return linked;
    }

private:
    // A field listed twice is one text object: the second listing refers to the first.
    void Text(const void* field, const NullableString& text) {
        if (text.isNull()) {
            w_.Null();
            return;
        }
        for (const auto& [address, id] : texts_)
            if (address == field) {
                w_.Reference(id);
                return;
            }
        const std::int32_t id = nextId_++;
        texts_.push_back({field, id});
        w_.String(id, text.str());
    }

    nrbf::Writer& w_;
    std::int32_t& nextId_;
    std::vector<std::pair<const void*, std::int32_t>> texts_;
};

}  // namespace

bool SaveFileFormat::Decode(const Document& doc, GameData& out, std::string& error) {
    const Object* root = doc.Root();
    if (!IsClass(doc, root, "GameData")) {
        error = "root object is a " + std::string(root ? doc.Layout(*root).name : "?") +
                ", not a GameData";
        return false;
    }
    auto config = std::make_shared<GameConfig>();
    auto user = std::make_shared<UserData>();
    user->name = NullableString("YOU");
    bool haveConfig = false, haveUser = false;
    auto members = doc.Members(*root);
    auto values = doc.Values(*root);
    for (std::size_t k = 0; k < members.size(); ++k) {
        const bool isConfig = members[k].name == "gameConfig";
        if (!isConfig && members[k].name != "userData") continue;
        const Object* target = doc.Target(values[k]);
        const std::string_view cls = isConfig ? "GameConfig" : "UserData";
        if (!IsClass(doc, target, cls)) {
            error = Where("GameData", members[k].name) + " is not a " + std::string(cls);
            return false;
        }
        if (isConfig) {
            if (!DecodeRecord(doc, *target, "GameConfig", SaveRecordFields::GameConfigMembers(),
                              *config, error, [](const auto&, const Object&) { return false; }))
                return false;
            haveConfig = true;
        } else {
            if (!DecodeUserData(doc, *target, *user, error)) return false;
            haveUser = true;
        }
    }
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
    Document local;
    Document& doc = scratch ? *scratch : local;
    if (!nrbf::Read(bytes, doc, error)) return false;
    return Decode(doc, out, error);
}

void SaveFileFormat::Write(const GameData& data, std::string& out) {
    static const auto configSpecs = RecordWriter::Specs(SaveRecordFields::GameConfigMembers());
    static const auto userSpecs = RecordWriter::Specs(SaveRecordFields::UserDataMembers());
    static const auto levelSpecs = RecordWriter::Specs(SaveRecordFields::LevelDataMembers());
    static const nrbf::MemberSpec rootSpecs[] = {
        {"gameConfig", BinaryType::Class, PrimitiveType::None, "GameConfig", kGameLibraryId},
        {"userData", BinaryType::Class, PrimitiveType::None, "UserData", kGameLibraryId},
    };
    // Ids as the platform's serializer hands them out: root 1, game library 2, the two
    // records 3 and 4, framework library 5, then texts, boxes and the level record in the
    // order they are met.
    constexpr std::int32_t rootId = 1, configId = 3, userId = 4;
    std::int32_t nextId = 6;
    out.reserve(out.size() + 4096);
    nrbf::Writer w(out);
    RecordWriter values(w, nextId);
    w.Header(rootId);
    w.Library(kGameLibraryId, kGameLibrary);
    w.ClassWithMembersAndTypes(rootId, "GameData", rootSpecs, kGameLibraryId);
    w.Reference(configId);
    w.Reference(userId);
    w.Library(kFrameworkLibraryId, kFrameworkLibrary);
    w.ClassWithMembersAndTypes(configId, "GameConfig", configSpecs, kGameLibraryId);
    values.Values(SaveRecordFields::GameConfigMembers(), *data.gameConfig);
    w.ClassWithMembersAndTypes(userId, "UserData", userSpecs, kGameLibraryId);
    const std::int32_t levelId = values.Values(SaveRecordFields::UserDataMembers(), *data.userData);
    w.ClassWithMembersAndTypes(levelId, "LevelData", levelSpecs, kFrameworkLibraryId);
    values.Values(SaveRecordFields::LevelDataMembers(), data.userData->levelData);
    w.MessageEnd();
}

}  // namespace Base
