#pragma once
// The member lists of the saved records: for each class, its members in file order (the
// inherited protected fields listed a second time under "Base+name"), and the fields in the
// order a dump prints them. One table serves the reader, the writer and the dump, so the
// three cannot disagree.
#include <cstdint>
#include <span>
#include <string_view>

#include "data/GameConfig.h"
#include "data/LevelData.h"
#include "data/UserData.h"

namespace Base {

enum class FieldKind : std::uint8_t { Bool, Int32, Int64, Single, Text, Currency, Record };

template <class T>
struct Field {
    std::string_view name;  // member name in the file, or path segment in a dump
    FieldKind kind;
    void* (*address)(T&);
    std::string_view className = {};  // Record: the class of the linked record
};

struct SaveRecordFields {
    static std::span<const Field<GameConfig>> GameConfigMembers();
    static std::span<const Field<UserData>> UserDataMembers();
    static std::span<const Field<LevelData>> LevelDataMembers();

    static std::span<const Field<GameConfig>> GameConfigDump();
    static std::span<const Field<UserData>> UserDataDump();
    static std::span<const Field<LevelData>> LevelDataDump() { return LevelDataMembers(); }
};

}  // namespace Base
