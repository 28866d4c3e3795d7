/*
 * Turns a GameData into text lines and back, driven by the dump tables of SaveRecordFields, so
 * both directions share the same names, kinds and addresses. Writing runs AppendFields over each
 * record and reaches the level record through a callback. Parsing cuts the text into lines, picks
 * a table by the path's prefix and lets Apply and ParseValue store the value. It fills a local
 * GameData, which replaces the caller's only after all lines were accepted and the root line was
 * seen.
 */
#include "data/SaveDump.h"

#include <charconv>
#include <cstdint>

#include "data/SaveRecordFields.h"
#include "data/SingleText.h"

namespace Base {
namespace {

// The null mark carries no quotes, so a text that really reads <null> is written as "<null>" in
// quotes and stays distinct from it.
void AppendText(std::string& out, const NullableString& text) {
    if (text.isNull()) {
        out += "<null>";
        return;
    }
    out.push_back('"');
    for (char c : text.str()) {
        if (c == '"' || c == '\\') out.push_back('\\');
        out.push_back(c);
    }
    out.push_back('"');
}

template <class T>
void AppendFields(std::string& out, std::string_view prefix, std::span<const Field<T>> fields,
                  const T& record, void (*nested)(std::string&, std::string_view, void*)) {
    auto& r = const_cast<T&>(record);  // only read
    for (const auto& f : fields) {
        void* p = f.address(r);
        if (f.kind == FieldKind::Record) {
            // The callback gets a longer prefix: "userData." and a field named levelData give
            // "userData.levelData.", which is what Parse looks for. A table with a Record field
            // therefore needs a non-null `nested`.
            nested(out, std::string(prefix) + std::string(f.name) + ".", p);
            continue;
        }
        out += prefix;
        out += f.name;
        out.push_back('=');
        switch (f.kind) {
            case FieldKind::Bool:
                out += *static_cast<bool*>(p) ? "true" : "false";
                break;
            case FieldKind::Int32:
                out += std::to_string(*static_cast<std::int32_t*>(p));
                break;
            case FieldKind::Int64:
                out += std::to_string(*static_cast<std::int64_t*>(p));
                break;
            case FieldKind::Single:
                out += SingleText(*static_cast<float*>(p));
                break;
            case FieldKind::Text:
                AppendText(out, *static_cast<NullableString*>(p));
                break;
            case FieldKind::Currency:
                out += std::to_string(static_cast<std::int32_t>(*static_cast<CurrencyType*>(p)));
                break;
            case FieldKind::Record:
                break;
        }
        out.push_back('\n');
    }
}

void AppendLevel(std::string& out, std::string_view prefix, void* level) {
    AppendFields(out, prefix, SaveRecordFields::LevelDataDump(), *static_cast<LevelData*>(level),
                 nullptr);
}

// The whole value has to be consumed: "12x" stops at the x and fails, and so do an empty value and
// one out of range for N.
template <class N>
bool ParseNumber(std::string_view v, N& out) {
    auto r = std::from_chars(v.data(), v.data() + v.size(), out);
    return r.ec == std::errc() && r.ptr == v.data() + v.size();
}

bool ParseText(std::string_view v, NullableString& out) {
    if (v == "<null>") {
        out.SetNull();
        return true;
    }
    if (v.size() < 2 || v.front() != '"' || v.back() != '"') return false;
    std::string text;
    for (std::size_t k = 1; k + 1 < v.size(); ++k) {
        char c = v[k];
        if (c == '\\') {
            // A backslash right before the last quote would escape the closing quote itself. For
            // "a\" the size is 4 and the backslash is at k = 2, so 2 + 2 >= 4 rejects it.
            if (k + 2 >= v.size()) return false;
            c = v[++k];
            if (c != '"' && c != '\\') return false;
        } else if (c == '"') {
            return false;
        }
        text.push_back(c);
    }
    out.Assign(text);
    return true;
}

template <class T>
bool ParseValue(const Field<T>& f, std::string_view v, T& record) {
    void* p = f.address(record);
    switch (f.kind) {
        case FieldKind::Bool:
            if (v != "true" && v != "false") return false;
            *static_cast<bool*>(p) = v == "true";
            return true;
        case FieldKind::Int32:
            return ParseNumber(v, *static_cast<std::int32_t*>(p));
        case FieldKind::Int64:
            return ParseNumber(v, *static_cast<std::int64_t*>(p));
        case FieldKind::Single:
            return ParseNumber(v, *static_cast<float*>(p));
        case FieldKind::Text:
            return ParseText(v, *static_cast<NullableString*>(p));
        case FieldKind::Currency: {
            // Parsed as an integer first because from_chars takes no enum. Any 32-bit number is
            // accepted, whether or not CurrencyType names it.
            std::int32_t n;
            if (!ParseNumber(v, n)) return false;
            *static_cast<CurrencyType*>(p) = static_cast<CurrencyType>(n);
            return true;
        }
        case FieldKind::Record:
            return false;
    }
    return false;
}

// Applies `path=value` to the record whose fields are `fields`; 0 = unknown path, -1 = bad value.
template <class T>
int Apply(std::span<const Field<T>> fields, std::string_view path, std::string_view value,
          T& record) {
    for (const auto& f : fields)
        if (f.kind != FieldKind::Record && f.name == path)
            return ParseValue(f, value, record) ? 1 : -1;
    return 0;
}

}  // namespace

std::string SaveDump::Write(const GameData& data) {
    std::string out = "root=GameData\n";
    AppendFields(out, "gameConfig.", SaveRecordFields::GameConfigDump(), *data.gameConfig, nullptr);
    AppendFields(out, "userData.", SaveRecordFields::UserDataDump(), *data.userData, &AppendLevel);
    return out;
}

bool SaveDump::Parse(std::string_view text, GameData& out, std::string& error) {
    GameData data;
    int lineNumber = 0;
    bool sawRoot = false;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a newline is still handled: `line` has already taken the rest, and
        // the empty `text` ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        // Splitting at the first '=' leaves later ones in the value, so a quoted text may contain
        // them.
        const auto eq = line.find('=');
        const std::string where = "line " + std::to_string(lineNumber);
        if (eq == std::string_view::npos) {
            error = where + ": no '='";
            return false;
        }
        const std::string_view path = line.substr(0, eq), value = line.substr(eq + 1);
        if (path == "root") {
            if (value != "GameData") {
                error = where + ": root must be GameData, not " + std::string(value);
                return false;
            }
            sawRoot = true;
            continue;
        }
        // Stays 0, meaning unknown field, when no prefix matches. The levelData prefix must be
        // tested before "userData.", which matches the same paths; the numbers passed to substr
        // are the prefix lengths 11, 19 and 9.
        int result = 0;
        if (path.starts_with("gameConfig."))
            result =
                Apply(SaveRecordFields::GameConfigDump(), path.substr(11), value, *data.gameConfig);
        else if (path.starts_with("userData.levelData."))
            result = Apply(SaveRecordFields::LevelDataDump(), path.substr(19), value,
                           data.userData->levelData);
        else if (path.starts_with("userData."))
            result = Apply(SaveRecordFields::UserDataDump(), path.substr(9), value, *data.userData);
        if (result == 0) {
            error = where + ": unknown field " + std::string(path);
            return false;
        }
        if (result < 0) {
            error = where + ": bad value for " + std::string(path) + ": " + std::string(value);
            return false;
        }
    }
    // Checked after the loop, so the root line may stand anywhere in the text.
    if (!sawRoot) {
        error = "no root=GameData line";
        return false;
    }
    out = std::move(data);
    return true;
}

}  // namespace Base
