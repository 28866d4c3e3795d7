/*
 * Finds the parts of a canvas that need automatic layout and runs those whose inputs changed.
 * Update calls Gather when the hierarchy version moves, and Gather builds each part's member lists
 * through AddPart. For each part, Key flattens everything layout reads into floats; if they equal
 * the floats stored after the last run, the part is skipped, otherwise Run lays it out and the key
 * is taken again. The lists hold raw pointers, so they may be used only while the version they
 * were gathered at is current.
 */
#include "engine/ui/CanvasLayout.h"

#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/HierarchyVersion.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCast.h"

namespace engine {

namespace {

bool HasController(const GameObject* go) {
    for (auto& c : go->components())
        if (UiCast<ILayoutController>(c.get()) && LayoutUtility::Participates(c.get())) return true;
    return false;
}

// Objects layout reads or sets: those with a controller and the children of one (a group
// places its children and reads their sizes).
bool InPart(const GameObject* go) {
    const Transform* parent = go->transform()->parent();
    return HasController(go) || (parent && HasController(parent->gameObject()));
}

template <typename F>
void PreOrder(GameObject* go, F&& visit) {
    if (!go->activeInHierarchy()) return;
    visit(go);
    for (Transform* child : go->transform()->children()) PreOrder(child->gameObject(), visit);
}

template <typename F>
void PostOrder(GameObject* go, F&& visit) {
    if (!go->activeInHierarchy()) return;
    for (Transform* child : go->transform()->children()) PostOrder(child->gameObject(), visit);
    visit(go);
}

void AppendRect(const RectTransform* r, std::vector<float>& out) {
    // Six vectors make 12 floats for each rectangle.
    const Vector2 v[] = {r->anchorMin(), r->anchorMax(), r->pivot(), r->sizeDelta(), r->anchoredPosition(), r->size()};
    for (Vector2 p : v) out.insert(out.end(), {p.x, p.y});
}

}  // namespace

void CanvasLayout::Gather(GameObject* root) {
    previous_.swap(parts_);
    parts_.clear();
    // The topmost objects with a controller start the parts.
    auto find = [&](auto& self, GameObject* go) -> void {
        if (!go->activeInHierarchy()) return;
        if (HasController(go)) {
            // The search stops here: controllers further down belong to this part, so no object
            // falls into two parts.
            AddPart(go);
            return;
        }
        for (Transform* child : go->transform()->children()) self(self, child->gameObject());
    };
    find(find, root);
    // A part with the same members as before keeps what it read: it need not run again.
    for (Part& part : parts_)
        for (Part& old : previous_)
            if (old.ran && part.SameMembers(old)) {
                // Swapping moves the old key over without copying; with ran set, the next
                // comparison uses it.
                part.key.swap(old.key);
                part.ran = true;
                break;
            }
    previous_.clear();
}

void CanvasLayout::AddPart(GameObject* top) {
    Part& part = parts_.emplace_back();
    part.top = top;
    // Children come first, so a parent that totals their sizes finds them already calculated.
    PostOrder(top, [&](GameObject* go) {
        // Only this object is left out; the walk still goes below it. With group > panel > image >
        // group, the image is skipped but the inner group joins the part.
        if (go != top && !InPart(go)) return;
        for (auto& c : go->components())
            if (auto* e = UiCast<ILayoutElement>(c.get()); e && LayoutUtility::Participates(c.get()))
                part.elements.push_back(e);
    });
    PreOrder(top, [&](GameObject* go) {
        if (go != top && !InPart(go)) return;
        // Pass 0 takes the controllers that size their own object and pass 1 the others, so a
        // fitter sets the rectangle before a group on the same object lays out children in it.
        for (int pass = 0; pass < 2; ++pass)
            for (auto& c : go->components())
                if (auto* ctl = UiCast<ILayoutController>(c.get());
                    ctl && LayoutUtility::Participates(c.get()) && ctl->selfController() == (pass == 0))
                    part.controllers.push_back(ctl);
        if (auto* rt = go->GetComponent<RectTransform>()) part.rects.push_back(rt);
        for (auto& c : go->components())
            if (auto* ig = UiCast<ILayoutIgnorer>(c.get()); ig && LayoutUtility::Participates(c.get()))
                part.ignorers.push_back(ig);
    });
}

// An input of layout that is missing from the key can change without causing a run. The order is
// fixed, since keys are compared by position: 12 floats a rectangle, 7 an element, 1 an ignorer,
// then what the controllers append.
void CanvasLayout::Key(const Part& part, std::vector<float>& out) {
    out.clear();
    for (const RectTransform* r : part.rects) AppendRect(r, out);
    for (const ILayoutElement* e : part.elements)
        out.insert(out.end(), {e->minWidth(), e->preferredWidth(), e->flexibleWidth(), e->minHeight(),
                               e->preferredHeight(), e->flexibleHeight(), static_cast<float>(e->layoutPriority())});
    for (const ILayoutIgnorer* i : part.ignorers) out.push_back(i->ignoreLayout() ? 1.0f : 0.0f);
    for (const ILayoutController* c : part.controllers) c->AppendLayoutKey(out);
}

void CanvasLayout::Run(const Part& part) {
    // Widths are finished before heights are calculated, since a height may depend on the final
    // width, as with wrapped text.
    for (ILayoutElement* e : part.elements) e->CalculateLayoutInputHorizontal();
    for (ILayoutController* c : part.controllers) c->SetLayoutHorizontal();
    for (ILayoutElement* e : part.elements) e->CalculateLayoutInputVertical();
    for (ILayoutController* c : part.controllers) c->SetLayoutVertical();
}

void CanvasLayout::Update(RectTransform* root) {
    partsRun_ = 0;
    if (!root) return;
    const std::uint64_t version = HierarchyVersion::current();
    if (version_ != version) {
        Gather(root->gameObject());
        version_ = version;
    }
    for (Part& part : parts_) {
        // A part that has never run has no key to compare, and MarkDirty skips the comparison for
        // all parts.
        if (part.ran && !dirty_) {
            Key(part, scratch_);
            // Bit for bit, so that a NaN reads as unchanged.
            if (scratch_.size() == part.key.size() &&
                std::memcmp(scratch_.data(), part.key.data(), scratch_.size() * sizeof(float)) == 0)
                continue;
        }
        Run(part);
        ++partsRun_;
        part.ran = true;
        // Taken after the run, because the run itself changes rectangles in the key; an earlier
        // key would differ at the next Update and run a still part again.
        Key(part, part.key);
    }
    dirty_ = false;
    // Layout may have added components (a rectangle a group needed): gather again next time.
    if (HierarchyVersion::current() != version) version_ = 0;
}

}  // namespace engine
