/*
 * Reads Json into fields and writes fields back to Json, driven by tables of FieldInfo. ReadFields
 * finds the entry for each key and calls its read function, and the codecs check the shape of a
 * value, report a wrong one through the ReadContext and return false. References to objects cannot
 * be looked up while the tree is still being read, so DeferReference queues them and
 * ResolveReferences settles them against the finished roots. WriteContext::Reference produces the
 * paths that Resolve later walks. Errors are logged and counted, and reading goes on with the next
 * field.
 */
#include "engine/core/Reflection.h"

#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Writes only as many floats as the list holds, so `out` needs room for max items and the caller
// presets the optional ones. A bad item may be found after earlier ones were written; callers
// therefore read into a local array and assign only on success.
bool ReadFloats(const Json& v, float* out, std::size_t min, std::size_t max, ReadContext& ctx,
                const char* what) {
    if (!v.is_array() || v.size() < min || v.size() > max) {
        ctx.Error(std::string("expected ") + what + ", got " + JsonKind(v));
        return false;
    }
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) {
            ctx.Error(std::string("expected ") + what + ", item " + std::to_string(i) + " is " +
                      JsonKind(v[i]));
            return false;
        }
        out[i] = v[i].get<float>();
    }
    return true;
}

// Path segment of a child: its name, or "#index" where a sibling has the same name.
std::string Segment(const Transform& t) {
    const Transform* p = t.parent();
    if (!p) return t.gameObject()->name;
    // The count includes the object itself, so 1 means that the name is unique among its siblings.
    int same = 0;
    for (Transform* c : p->children()) same += c->gameObject()->name == t.gameObject()->name;
    // A name with a slash would be split in two when the path is read, so it is also written by
    // index.
    if (same == 1 && t.gameObject()->name.find('/') == std::string::npos) return t.gameObject()->name;
    return "#" + std::to_string(t.GetSiblingIndex());
}

// Walks a path down from the roots and returns null as soon as a segment matches nothing. With a
// single root the path starts below it, so "Body/Wheel" is a grandchild of the root; with several,
// the first segment picks the root by name. Where names repeat, the first match wins. "." stands
// for the root itself and names nothing when there are several.
GameObject* Resolve(const std::vector<GameObject*>& roots, std::string_view path) {
    if (roots.empty()) return nullptr;
    if (path == "." || path.empty()) return roots.size() == 1 ? roots[0] : nullptr;
    // Cuts the first segment off p in place: "a/b/c" returns "a" and leaves "b/c". Without a slash
    // it returns the whole text and leaves p empty, which ends the loop below.
    auto next = [&](std::string_view& p) {
        std::size_t slash = p.find('/');
        std::string_view part = p.substr(0, slash);
        p = slash == std::string_view::npos ? std::string_view{} : p.substr(slash + 1);
        return part;
    };
    Transform* current = nullptr;
    std::string_view rest = path;
    if (roots.size() == 1) {
        current = roots[0]->transform();  // template: paths are relative to its root
    } else {
        std::string_view first = next(rest);  // scene: the first segment names a root
        for (GameObject* r : roots)
            if (r->name == first) {
                current = r->transform();
                break;
            }
        if (!current) return nullptr;
    }
    while (!rest.empty()) {
        std::string_view part = next(rest);
        // These segments stay on the current object, so "a//b" and "a/./b" both mean "a/b".
        if (part.empty() || part == ".") continue;
        Transform* found = nullptr;
        if (part[0] == '#') {
            int index = -1;
            // stoi throws when no number follows the '#' or when it does not fit an int; index
            // then stays -1.
            try {
                index = std::stoi(std::string(part.substr(1)));
            } catch (...) {
            }
            found = current->GetChild(index);
        } else {
            for (Transform* c : current->children())
                if (c->gameObject()->name == part) {
                    found = c;
                    break;
                }
        }
        if (!found) return nullptr;
        current = found;
    }
    return current->gameObject();
}

}  // namespace

// Worded to follow "got " in an error: texts and numbers show their value, a list only its length,
// so [1, 2] reads "a list of 2".
std::string JsonKind(const Json& v) {
    switch (v.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "a boolean";
        case Json::value_t::string: return "text \"" + v.get<std::string>() + "\"";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: return "the number " + v.dump();
        case Json::value_t::array: return "a list of " + std::to_string(v.size());
        case Json::value_t::object: return "an object";
        default: return "an unsupported value";
    }
}

// Leaves out the parts that are empty, so with no component set it gives "file 'a.json', object
// 'Bike', field 'tag'".
std::string ReadContext::Where() const {
    std::string w = "file '" + file_ + "'";
    if (!object.empty()) w += ", object '" + object + "'";
    if (!component.empty()) w += ", component '" + component + "'";
    if (!field.empty()) w += ", field '" + field + "'";
    return w;
}

// Does not throw or stop the read; the caller has to return false itself.
void ReadContext::Error(const std::string& message) {
    ++errors_;
    Log::Error(Where() + ": " + message);
}

// Null queues nothing, so the field keeps the value it had. True means only that the value has the
// right shape; whether the target exists shows later. Where() is taken now because object,
// component and field will have moved on by the time the reference is resolved.
bool ReadContext::DeferReference(const Json& value, Resolver resolve, const char* wanted) {
    if (value.is_null()) return true;
    if (!value.is_string() && !(value.is_object() && value.contains("id"))) {
        Error("expected a path, got " + JsonKind(value));
        return false;
    }
    deferred_.push_back({value, std::move(resolve), Where(), wanted});
    return true;
}

// Call this once the whole tree under roots exists, since a reference may point to an object built
// later than its holder. A missing target and a target that the resolver refuses each count as one
// error, and the remaining references are still tried.
void ReadContext::ResolveReferences(const std::vector<GameObject*>& roots) {
    for (auto& d : deferred_) {
        GameObject* target = nullptr;
        std::string shown;
        if (d.value.is_string()) {
            shown = d.value.get<std::string>();
            target = Resolve(roots, shown);
        } else if (d.value.is_object() && d.value["id"].is_number_unsigned()) {
            shown = "object #" + d.value["id"].dump();
            // An id is looked up in the running engine and not under roots, so it can name an
            // object outside the tree; without an engine it ends up as not found.
            if (Engine::HasCurrent()) target = Engine::Current().FindByInstanceId(d.value["id"].get<std::uint64_t>());
        }
        if (!target) {
            ++errors_;
            Log::Error(d.where + ": reference \"" + shown + "\" names nothing in the file");
            continue;
        }
        if (!d.resolve(target)) {
            ++errors_;
            Log::Error(d.where + ": reference \"" + shown + "\" is not " + d.wanted);
        }
    }
    deferred_.clear();
}

// Inside the tree of root_ the path is built from the target upwards, each segment going in front:
// "Wheel", then "Body/Wheel". The IsChildOf test guarantees that the climb meets the root before
// running out of parents. Outside that tree there is no path, so the instance id is written
// instead, which has meaning only within the running engine.
Json WriteContext::Reference(const GameObject* target) const {
    if (!target) return nullptr;
    if (root_ && target->transform()->IsChildOf(*root_->transform())) {
        std::string path;
        for (const Transform* t = target->transform(); t != root_->transform(); t = t->parent())
            path = Segment(*t) + (path.empty() ? "" : "/" + path);
        return path.empty() ? "." : path;
    }
    return Json{{"id", target->GetInstanceID()}};
}

// Reduces an object to the game object a path can name: a component stands for its owner. Null and
// other kinds of Object give null.
GameObject* RefTarget(const Object* object) {
    if (auto* go = dynamic_cast<const GameObject*>(object)) return const_cast<GameObject*>(go);
    if (auto* c = dynamic_cast<const Component*>(object)) return c->gameObject();
    return nullptr;
}

bool ReadFields(const std::vector<FieldInfo>& fields, void* object, const Json& value,
                ReadContext& ctx, std::initializer_list<std::string_view> skip) {
    bool ok = true;
    // ctx.field grows with nesting: the key "x" read inside "offset" is reported as "offset.x".
    // The outer name is put back at the end so that the caller's next message names the right
    // field.
    std::string base = ctx.field;
    for (auto& [key, v] : value.items()) {
        bool skipped = false;
        for (auto s : skip) skipped = skipped || key == s;
        if (skipped) continue;
        const FieldInfo* f = nullptr;
        // The loop does not stop at a match, so the last entry wins if two share a name.
        for (auto& fi : fields)
            if (fi.name == key) f = &fi;
        ctx.field = base.empty() ? key : base + "." + key;
        if (!f) {
            ctx.Error("no such field");
            ok = false;
            continue;
        }
        // The read stands before `&& ok` so that it still runs after an earlier failure and all
        // bad fields are reported in one pass.
        ok = f->read(object, v, ctx) && ok;
    }
    ctx.field = base;
    return ok;
}

// Writes every field of the table, also those at their default, under the names ReadFields looks
// up.
Json WriteFields(const std::vector<FieldInfo>& fields, const void* object, const WriteContext& ctx) {
    Json out = Json::object();
    for (auto& f : fields) out[f.name] = f.write(object, ctx);
    return out;
}

bool FieldCodec<bool>::Read(const Json& v, bool& out, ReadContext& ctx) {
    if (!v.is_boolean()) {
        ctx.Error("expected true or false, got " + JsonKind(v));
        return false;
    }
    out = v.get<bool>();
    return true;
}

bool FieldCodec<std::string>::Read(const Json& v, std::string& out, ReadContext& ctx) {
    if (!v.is_string()) {
        ctx.Error("expected text, got " + JsonKind(v));
        return false;
    }
    out = v.get<std::string>();
    return true;
}

bool FieldCodec<Vector2>::Read(const Json& v, Vector2& out, ReadContext& ctx) {
    float f[2];
    if (!ReadFloats(v, f, 2, 2, ctx, "[x, y]")) return false;
    out = {f[0], f[1]};
    return true;
}

bool FieldCodec<Vector3>::Read(const Json& v, Vector3& out, ReadContext& ctx) {
    float f[3];
    if (!ReadFloats(v, f, 3, 3, ctx, "[x, y, z]")) return false;
    out = {f[0], f[1], f[2]};
    return true;
}

bool FieldCodec<Vector4>::Read(const Json& v, Vector4& out, ReadContext& ctx) {
    float f[4];
    if (!ReadFloats(v, f, 4, 4, ctx, "[x, y, z, w]")) return false;
    out = {f[0], f[1], f[2], f[3]};
    return true;
}

bool FieldCodec<Quaternion>::Read(const Json& v, Quaternion& out, ReadContext& ctx) {
    float f[4];
    if (!ReadFloats(v, f, 3, 4, ctx, "Euler angles [x, y, z] or a quaternion [x, y, z, w]"))
        return false;
    // The length of the list picks the form: three numbers are Euler angles, four are taken as x,
    // y, z, w just as they stand, without normalizing.
    out = v.size() == 3 ? Quaternion::Euler(f[0], f[1], f[2]) : Quaternion{f[0], f[1], f[2], f[3]};
    return true;
}

bool FieldCodec<Color>::Read(const Json& v, Color& out, ReadContext& ctx) {
    if (v.is_string()) {
        if (Color::FromHex(v.get<std::string>(), out)) return true;
        ctx.Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + JsonKind(v));
        return false;
    }
    // Alpha is preset to 1, so [1, 0.5, 0] is read as an opaque colour.
    float f[4] = {0, 0, 0, 1};
    if (!ReadFloats(v, f, 3, 4, ctx, "a colour [r, g, b] or [r, g, b, a]")) return false;
    out = {f[0], f[1], f[2], f[3]};
    return true;
}

bool FieldCodec<AnimationCurve>::Read(const Json& v, AnimationCurve& out, ReadContext& ctx) {
    if (!v.is_array()) {
        ctx.Error("expected a list of keys [time, value, inTangent, outTangent], got " + JsonKind(v));
        return false;
    }
    // Keys are gathered aside and assigned at the end, so one bad key leaves the curve as it was.
    // Missing tangents are 0: [0.5, 1] becomes time 0.5, value 1 and two flat tangents.
    std::vector<Keyframe> keys;
    for (auto& k : v) {
        float f[4] = {0, 0, 0, 0};
        if (!ReadFloats(k, f, 2, 4, ctx, "a key [time, value, inTangent, outTangent]")) return false;
        keys.push_back({f[0], f[1], f[2], f[3]});
    }
    out = AnimationCurve(std::move(keys));
    return true;
}

Json FieldCodec<AnimationCurve>::Write(const AnimationCurve& c, const WriteContext&) {
    Json a = Json::array();
    for (auto& k : c.keys()) a.push_back(Json::array({k.time, k.value, k.inTangent, k.outTangent}));
    return a;
}

bool FieldCodec<LayerMask>::Read(const Json& v, LayerMask& out, ReadContext& ctx) {
    if (v.is_number_unsigned() || v.is_number_integer()) {
        // A number is the mask itself. The cast keeps the low 32 bits, so -1 sets all of them.
        out.value = static_cast<std::uint32_t>(v.get<long long>());
        return true;
    }
    if (v.is_array()) {
        // Each name sets one bit: layers 3 and 8 give 8 + 256 = 264, a repeated name changes
        // nothing and an empty list gives 0. An unknown name, or an item that is not text, fails
        // before `out` is touched.
        LayerMask m{0};
        for (auto& n : v) {
            int l = n.is_string() ? Layers::NameToLayer(n.get<std::string>()) : -1;
            if (l < 0) {
                ctx.Error("no layer is named " + JsonKind(n));
                return false;
            }
            m.value |= 1u << l;
        }
        out = m;
        return true;
    }
    ctx.Error("expected a layer mask (a number or a list of layer names), got " + JsonKind(v));
    return false;
}

}  // namespace engine
