/*
 * Turns JSON descriptions into object trees and live trees back into JSON. Node does the building:
 * it creates an object or takes one from a template, applies header, transform and components,
 * then recurses into the children and applies overrides last. The entry points share one order:
 * build the whole tree, resolve references, and only then call FinishBuilding, so that nothing
 * wakes in a half-read tree. Copying a live object is Write followed by the same building path.
 * Errors in a description are reported through the ReadContext, and reading goes on with what is
 * left.
 */
#include "engine/core/ObjectBuilder.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kMaxTemplateDepth = 16;

// ctx carries the current object, component and field as a cursor for error messages, which is why
// the steps below set them before reading and clear or restore them after. A nested template gets
// a Builder of its own, with its own label and its own references to resolve.
struct Builder {
    ReadContext ctx;
    explicit Builder(const std::string& label) : ctx(label) {}

    void ReadTransform(const Json& d, GameObject& go) {
        Transform& t = *go.transform();
        ctx.component = "Transform";
        // The setter runs only when the key is present and its value could be read. An entry with
        // a template that gives just "position" therefore keeps the template's rotation and scale.
        auto read = [&](const char* key, auto& value, auto apply) {
            if (!d.contains(key)) return;
            ctx.field = key;
            if (FieldCodec<std::decay_t<decltype(value)>>::Read(d[key], value, ctx)) apply(value);
        };
        Vector3 p, s{1, 1, 1};
        Quaternion r;
        read("position", p, [&](Vector3 v) { t.SetLocalPosition(v); });
        read("rotation", r, [&](Quaternion v) { t.SetLocalRotation(v); });
        read("scale", s, [&](Vector3 v) { t.SetLocalScale(v); });
        ctx.field.clear();
        ctx.component.clear();
    }

    // Absent keys leave the object as it is, which matters for an entry with a template: it
    // changes only the header values it names.
    void ReadHeader(const Json& d, GameObject& go) {
        if (d.contains("name")) {
            ctx.field = "name";
            FieldCodec<std::string>::Read(d["name"], go.name, ctx);
        }
        if (d.contains("tag")) {
            ctx.field = "tag";
            FieldCodec<std::string>::Read(d["tag"], go.tag, ctx);
        }
        if (d.contains("layer")) {
            ctx.field = "layer";
            const Json& l = d["layer"];
            // With the built-in names "UI" gives layer 5, as does the number 5; 32, -1 and 5.0 are
            // reported and leave the layer unchanged.
            if (l.is_string()) {
                int n = Layers::NameToLayer(l.get<std::string>());
                if (n < 0)
                    ctx.Error("no layer is named \"" + l.get<std::string>() + "\"");
                else
                    go.SetLayer(n);
            } else if (l.is_number_integer() && l.get<int>() >= 0 && l.get<int>() < Layers::Count) {
                go.SetLayer(l.get<int>());
            } else {
                ctx.Error("expected a layer name or number 0-31, got " + JsonKind(l));
            }
        }
        if (d.contains("active")) {
            ctx.field = "active";
            bool active = true;
            if (FieldCodec<bool>::Read(d["active"], active, ctx)) go.SetActive(active);
        }
        ctx.field.clear();
    }

    void ReadComponent(const Json& c, GameObject& go) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            ctx.Error("a component entry needs a \"type\" text");
            return;
        }
        std::string type = c["type"].get<std::string>();
        ctx.component = type;
        // Looked up before adding, because AddComponent returns null for an unknown name and comp
        // is used below without a check.
        const ComponentType* info = ComponentRegistry::Find(type);
        if (!info) {
            ctx.Error("unknown component type");
            ctx.component.clear();
            return;
        }
        Component* comp = go.AddComponent(type);
        if (c.contains("enabled")) {
            ctx.field = "enabled";
            bool enabled = true;
            if (FieldCodec<bool>::Read(c["enabled"], enabled, ctx)) comp->SetEnabled(enabled);
        }
        // "type" and "enabled" belong to the entry itself and were dealt with above, so they are
        // passed along as keys that are not fields of the component.
        ReadFields(*info->fields, comp, c, ctx, {"type", "enabled"});
        ctx.component.clear();
        ctx.field.clear();
    }

    // Keys are paths from the given object, "." being the object itself, and each value maps
    // component types to fields. A bad path or type is reported and skipped; the other overrides
    // still apply.
    void ApplyOverrides(const Json& overrides, GameObject& root) {
        if (!overrides.is_object()) {
            ctx.Error("\"overrides\" must be an object of paths");
            return;
        }
        for (auto& [path, comps] : overrides.items()) {
            Transform* t = path == "." ? root.transform() : root.transform()->Find(path);
            if (!t || !comps.is_object()) {
                ctx.Error("override path \"" + path + "\" names nothing in the template");
                continue;
            }
            for (auto& [type, fields] : comps.items()) {
                ctx.component = type;
                const ComponentType* info = ComponentRegistry::Find(type);
                Component* target = nullptr;
                // The match is on the exact class, so a component derived from the named type is
                // not found. The loop runs to the end, so of several matching components the last
                // is used.
                for (auto& c : t->gameObject()->components())
                    if (info && std::type_index(typeid(*c)) == info->type) target = c.get();
                if (!target || !fields.is_object()) {
                    ctx.Error("object \"" + path + "\" has no such component to override");
                    continue;
                }
                ReadFields(*info->fields, target, fields, ctx, {"enabled"});
                if (fields.contains("enabled") && fields["enabled"].is_boolean())
                    target->SetEnabled(fields["enabled"].get<bool>());
            }
            ctx.component.clear();
        }
    }

    // Null comes back when the description is not a JSON object; a template that fails falls
    // through to a plain object instead. depth counts nested templates, not children, and path is
    // the parent's path, empty for a root.
    GameObject* Node(const Json& d, Transform* parent, int depth, const std::string& path) {
        if (!d.is_object()) {
            ctx.object = path;
            ctx.Error("an object description must be a JSON object, got " + JsonKind(d));
            return nullptr;
        }
        GameObject* go = nullptr;
        if (d.contains("template")) {
            ctx.object = path;
            ctx.field = "template";
            Prefab p;
            // Depths 0 to 15 may open a template; at 16 the chain stops with an error and a plain
            // object is made, so a template that includes itself comes to an end.
            if (depth >= kMaxTemplateDepth) {
                ctx.Error("templates nest deeper than " + std::to_string(kMaxTemplateDepth) +
                          " (a template that includes itself?)");
            } else if (FieldCodec<Prefab>::Read(d["template"], p, ctx)) {
                // The template's own references name objects of the template, wherever it is
                // placed: they resolve against its root before the entry's fields apply.
                Builder inner("template " + p.path());
                // The entry's parent is passed straight through, so the template's root becomes
                // this entry's object rather than a child of it.
                go = inner.Node(p.get()->root, parent, depth + 1, "");
                if (go) inner.ctx.ResolveReferences({go});
                ctx.object = path;
            }
            ctx.field.clear();
        }
        // Reached with no template, or with one that could not be used, so the entry's own fields
        // and children still have an object to land on.
        if (!go) go = Engine::Current().CreateObject("GameObject", parent, true);
        // Worked out before ReadHeader so that header errors already carry the path: an entry
        // "Panel" under "Canvas" reports as "Canvas/Panel". An entry without a name goes by the
        // one its template gave.
        std::string own = d.contains("name") && d["name"].is_string() ? d["name"].get<std::string>() : go->name;
        std::string here = path.empty() ? own : path + "/" + own;
        ctx.object = here;
        ReadHeader(d, *go);
        ReadTransform(d, *go);
        if (d.contains("components")) {
            if (d["components"].is_array())
                for (auto& c : d["components"]) ReadComponent(c, *go);
            else
                ctx.Error("\"components\" must be a list");
        }
        if (d.contains("children")) {
            if (d["children"].is_array()) {
                for (auto& c : d["children"]) {
                    Node(c, go->transform(), depth, here);
                    // The child's Node left its own path here; put this object's back for the
                    // errors that follow.
                    ctx.object = here;
                }
            } else {
                ctx.Error("\"children\" must be a list");
            }
        }
        // Last, so that overrides can reach components and children added by this entry as well as
        // those of the template.
        if (d.contains("overrides")) ApplyOverrides(d["overrides"], *go);
        return go;
    }
};

}  // namespace

GameObject* ObjectBuilder::Build(const Json& description, const std::string& label, Transform* parent) {
    Builder b(label);
    GameObject* root = b.Node(description, parent, 0, "");
    if (!root) return nullptr;
    // References wait until the whole tree stands, since a field may name an object that is
    // described later.
    b.ctx.ResolveReferences({root});
    Engine::Current().FinishBuilding(*root);
    return root;
}

std::vector<GameObject*> ObjectBuilder::BuildScene(const Json& file, const std::string& label) {
    Builder b(label);
    std::vector<GameObject*> roots;
    if (!file.is_object() || !file.contains("objects") || !file["objects"].is_array()) {
        b.ctx.Error("a scene file is an object with an \"objects\" list");
        return roots;
    }
    for (auto& d : file["objects"])
        if (GameObject* go = b.Node(d, nullptr, 0, "")) roots.push_back(go);
    // All roots are passed together, and none is finished until the references are resolved, so no
    // root wakes while another is still being read.
    b.ctx.ResolveReferences(roots);
    // Paths in a scene start at a root's name even when there is only one root.
    for (GameObject* r : roots) Engine::Current().FinishBuilding(*r);
    return roots;
}

// Uses the keys that Node reads, so the result can be built again. The pose written is the local
// one, for the root too.
Json ObjectBuilder::Write(GameObject& root) {
    WriteContext ctx(&root);
    std::function<Json(GameObject&)> write = [&](GameObject& go) {
        Json d;
        d["name"] = go.name;
        d["tag"] = go.tag;
        d["layer"] = go.layer();
        d["active"] = go.activeSelf();
        Transform& t = *go.transform();
        d["position"] = FieldCodec<Vector3>::Write(t.localPosition(), ctx);
        d["rotation"] = FieldCodec<Quaternion>::Write(t.localRotation(), ctx);
        d["scale"] = FieldCodec<Vector3>::Write(t.localScale(), ctx);
        Json comps = Json::array();
        for (auto& c : go.components()) {
            // A destroyed component stays in the list until the end of the frame; it must not come
            // back to life in the copy.
            if (!c->alive()) continue;
            const ComponentType* info = ComponentRegistry::Find(*c);
            if (!info) {
                Log::Warning("Instantiate: a component of '" + go.name +
                             "' is not registered and is not copied");
                continue;
            }
            Json cj = WriteFields(*info->fields, c.get(), ctx);
            // Set after WriteFields, so these two keys win over a field of the same name.
            cj["type"] = info->name;
            cj["enabled"] = c->enabled();
            comps.push_back(std::move(cj));
        }
        d["components"] = std::move(comps);
        Json kids = Json::array();
        for (Transform* child : t.children())
            if (child->gameObject()->alive()) kids.push_back(write(*child->gameObject()));
        d["children"] = std::move(kids);
        return d;
    };
    return write(root);
}

namespace {

// position and rotation may each be null, which keeps the pose from the description, read as local
// to parent.
GameObject* BuildPlaced(const Json& d, const std::string& label, const std::string& cloneName,
                        Transform* parent, const Vector3* position, const Quaternion* rotation) {
    // Place before waking: Awake and OnEnable see the final pose.
    Builder b(label);
    GameObject* root = b.Node(d, parent, 0, "");
    if (!root) return nullptr;
    root->name = cloneName;
    if (position) root->transform()->SetPosition(*position);
    if (rotation) root->transform()->SetRotation(*rotation);
    b.ctx.ResolveReferences({root});
    Engine::Current().FinishBuilding(*root);
    return root;
}

}  // namespace

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    if (!prefab) {
        Log::Error("Instantiate: the template is missing");
        return nullptr;
    }
    const Json& root = prefab.get()->root;
    std::string name = root.contains("name") && root["name"].is_string() ? root["name"].get<std::string>()
                                                                          : "GameObject";
    return BuildPlaced(root, "template " + prefab.path(), name + "(Clone)", parent, nullptr, nullptr);
}

GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, Transform* parent) {
    if (!prefab) {
        Log::Error("Instantiate: the template is missing");
        return nullptr;
    }
    const Json& root = prefab.get()->root;
    std::string name = root.contains("name") && root["name"].is_string() ? root["name"].get<std::string>()
                                                                          : "GameObject";
    return BuildPlaced(root, "template " + prefab.path(), name + "(Clone)", parent, &position, &rotation);
}

GameObject* Instantiate(GameObject* original, Transform* parent) {
    // alive() turns false as soon as Destroy is asked for, so an object still waiting to be
    // deleted is refused as well.
    if (!original || !original->alive()) {
        Log::Error("Instantiate: the object to copy is missing or destroyed");
        return nullptr;
    }
    Json d = ObjectBuilder::Write(*original);
    // The description holds the pose local to the original's parent, which is wrong for a copy
    // placed at the root. With the original at local (1,0,0) under an unrotated, unscaled parent
    // at (10,0,0), a root copy is moved to (11,0,0). Given a parent, the copy keeps the local
    // (1,0,0) under it.
    Vector3 p = original->transform()->position();
    Quaternion r = original->transform()->rotation();
    return BuildPlaced(d, "copy of '" + original->name + "'", original->name + "(Clone)", parent,
                       parent ? nullptr : &p, parent ? nullptr : &r);
}

GameObject* Instantiate(GameObject* original, Vector3 position, Quaternion rotation, Transform* parent) {
    if (!original || !original->alive()) {
        Log::Error("Instantiate: the object to copy is missing or destroyed");
        return nullptr;
    }
    // The pose written here is replaced by the given one, whether or not there is a parent.
    Json d = ObjectBuilder::Write(*original);
    return BuildPlaced(d, "copy of '" + original->name + "'", original->name + "(Clone)", parent,
                       &position, &rotation);
}

}  // namespace engine
