#pragma once
// The automatic layout of one root canvas, kept from frame to frame. Which components take
// part is gathered again only when the object tree changes (HierarchyVersion); each part
// (a topmost object with a layout controller and the objects below it that layout reads or
// sets) runs again only when something it reads has changed since it last ran: a rectangle,
// a size an element reports, whether an element is left out, a controller's settings. So a
// canvas with no layout controllers costs nothing, and a still one costs one comparison.
//
// Elements outside every part (a text that no group or fitter reads) are not asked for their
// sizes; nothing of theirs is laid out.
#include <cstdint>
#include <vector>

namespace engine {

class GameObject;
class ILayoutController;
class ILayoutElement;
class ILayoutIgnorer;
class RectTransform;

class CanvasLayout {
public:
    // Lays out, under the root canvas's rectangle, the parts that changed.
    void Update(RectTransform* root);
    // Every part runs at the next Update, changed or not.
    void MarkDirty() { dirty_ = true; }

    // The parts found at the last gathering, and how many ran at the last Update.
    int partCount() const { return static_cast<int>(parts_.size()); }
    int partsRun() const { return partsRun_; }

private:
    struct Part {
        GameObject* top = nullptr;
        std::vector<ILayoutElement*> elements;        // children before parents
        std::vector<ILayoutController*> controllers;  // parents before children, fitters first
        std::vector<RectTransform*> rects;            // of every object in the part
        std::vector<ILayoutIgnorer*> ignorers;
        std::vector<float> key;                       // what it read when it last ran
        bool ran = false;
        bool SameMembers(const Part& o) const {
            return top == o.top && elements == o.elements && controllers == o.controllers && rects == o.rects &&
                   ignorers == o.ignorers;
        }
    };

    void Gather(GameObject* root);
    void AddPart(GameObject* top);
    static void Key(const Part& part, std::vector<float>& out);
    static void Run(const Part& part);

    std::vector<Part> parts_, previous_;
    std::vector<float> scratch_;
    std::uint64_t version_ = 0;
    bool dirty_ = true;
    int partsRun_ = 0;
};

}  // namespace engine
