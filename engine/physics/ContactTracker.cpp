/*
 * Turns the contact points Bullet holds after a step into enter, stay and exit callbacks. Collect
 * gathers the touching points into pairs sorted by key, Update compares them with the previous
 * step's pairs to make events, and Send delivers each event to both sides through SendSide.
 * RemoveCollider sends exits at once, outside that cycle. Callbacks may remove colliders while
 * events are still being delivered, so registration is checked again between deliveries.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactListener.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Contact points further apart than this are not touching yet (m).
constexpr float kTouchDistance = 0.01f;

// A collider without a body is static and counts as standing still.
Vector3 VelocityAt(const Collider& c, Vector3 p) {
    Rigidbody* rb = c.attachedRigidbody();
    return rb ? rb->PreStepPointVelocity(p) : Vector3::zero();
}

}  // namespace

void ContactTracker::Collect() {
    points_.clear();
    current_.clear();
    btDispatcher& d = world_.impl().dispatcher;
    const int manifolds = d.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = d.getManifoldByIndexInternal(i);
        const int n = m->getNumContacts();
        for (int j = 0; j < n; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() > kTouchDistance) continue;
            Collider* a = ResolveCollider(m->getBody0(), pt.m_index0);
            Collider* b = ResolveCollider(m->getBody1(), pt.m_index1);
            if (!a || !b || a == b) continue;
            Vector3 normal = bt::From(pt.m_normalWorldOnB);
            // Ordering by id gives a pair the same key whichever way round Bullet reports it. Ids
            // 7 and 3 become a = 3 and b = 7, and the normal is flipped with them so that it still
            // points from b to a.
            if (a->GetInstanceID() > b->GetInstanceID()) {
                std::swap(a, b);
                normal = -normal;
            }
            points_.push_back({a->GetInstanceID(), b->GetInstanceID(), a, b,
                               bt::From(pt.getPositionWorldOnB()), normal, pt.getDistance()});
        }
    }
    // Sorting puts a pair's points side by side, which the run counting below needs, and leaves
    // the pairs in the key order Update's merge needs. The smallest separation comes first, so a
    // pair's first point is its deepest.
    std::sort(points_.begin(), points_.end(), [](const Point& x, const Point& y) {
        if (x.keyA != y.keyA) return x.keyA < y.keyA;
        if (x.keyB != y.keyB) return x.keyB < y.keyB;
        return x.separation < y.separation;
    });
    // A listener's points are a range of these: room for them grows with this list, in the
    // same step, not later when a listener first takes many.
    if (delivery_.capacity() < points_.size()) delivery_.reserve(points_.capacity());
    // Each run of equal keys becomes one pair: keys (3,7), (3,7), (3,9) give first 0 with count 2,
    // then first 2 with count 1.
    for (std::uint32_t i = 0; i < points_.size(); ++i) {
        const Point& p = points_[i];
        if (!current_.empty() && current_.back().keyA == p.keyA && current_.back().keyB == p.keyB) {
            ++current_.back().count;
            continue;
        }
        current_.push_back({p.keyA, p.keyB, p.a, p.b, i, 1});
    }
}

void ContactTracker::Update() {
    Collect();
    events_.clear();
    std::size_t i = 0, j = 0;
    // Both lists are sorted by key, so one pass finds the differences. Old pairs (1,2), (3,7)
    // against new pairs (3,7), (3,9) give an exit for (1,2), a stay for (3,7) and an enter for
    // (3,9).
    while (i < pairs_.size() || j < current_.size()) {
        if (j == current_.size() || (i < pairs_.size() && Before(pairs_[i], current_[j]))) {
            events_.push_back({Kind::Exit, pairs_[i].a, pairs_[i].b, 0, 0});
            ++i;
        } else if (i == pairs_.size() || Before(current_[j], pairs_[i])) {
            events_.push_back({Kind::Enter, current_[j].a, current_[j].b, current_[j].first, current_[j].count});
            ++j;
        } else {
            events_.push_back({Kind::Stay, current_[j].a, current_[j].b, current_[j].first, current_[j].count});
            ++i;
            ++j;
        }
    }
    // The swap comes before any callback, so a collider removed by one is looked up among the
    // pairs touching now. The events are a separate list, which that removal leaves alone.
    pairs_.swap(current_);
    // Exits first, then enters, then stays, so a move from one trigger into the next reads
    // in order.
    for (Kind k : {Kind::Exit, Kind::Enter, Kind::Stay})
        for (std::size_t e = 0; e < events_.size(); ++e)
            if (events_[e].kind == k) Send(events_[e]);
}

void ContactTracker::Send(const Event& e) {
    Collider* a = e.a.get();
    Collider* b = e.b.get();
    // A callback for an earlier event may have removed or destroyed either collider.
    if (!a || !b || !a->registered_ || !b->registered_) return;
    bool trigger = a->isTrigger || b->isTrigger;
    SendSide(*a, *b, e.kind, trigger, e.first, e.count, true);
    // Tested again because the first side's callbacks can remove a collider too.
    if (b->registered_ && a->registered_) SendSide(*b, *a, e.kind, trigger, e.first, e.count, false);
}

void ContactTracker::RemoveCollider(Collider& c) {
    // The affected pairs are copied out and erased before anything is sent: a callback may
    // re-enter this method and change pairs_, and the next Update must not report the same exit
    // again. Only the other collider's side is told, not c's.
    std::vector<Pair> touched;
    for (const Pair& p : pairs_)
        if (p.a == &c || p.b == &c) touched.push_back(p);
    if (touched.empty()) return;
    std::erase_if(pairs_, [&](const Pair& p) { return p.a == &c || p.b == &c; });
    for (const Pair& p : touched) {
        Collider& other = p.a == &c ? *p.b : *p.a;
        if (!other.registered_) continue;
        SendSide(other, c, Kind::Exit, p.a->isTrigger || p.b->isTrigger, 0, 0, p.a == &other);
    }
}

void ContactTracker::SendSide(Collider& self, Collider& other, Kind kind, bool trigger,
                              std::uint32_t first, std::uint32_t count, bool selfIsA) {
    // The collision is described once, when the first listener wants it: most sides of most
    // contacts (static ground) have nobody listening.
    Collision collision;
    bool described = false;
    auto describe = [&] {
        if (described) return;
        described = true;
        collision.collider = &other;
        collision.rigidbody = other.attachedRigidbody();
        collision.gameObject = other.gameObject();
        collision.transform = other.transform();
        // An exit carries no points, so the velocities are compared at the centre of self instead.
        Vector3 at = count > 0 ? points_[first].point : self.worldCenter();
        collision.relativeVelocity = VelocityAt(other, at) - VelocityAt(self, at);
        if (count > 0) {
            // The contacts are a view into this shared buffer, which the next description with
            // points overwrites; a listener has to copy what it wants to keep. Exits sent from
            // within a callback have count 0 and leave it untouched.
            delivery_.clear();
            for (std::uint32_t k = first; k < first + count; ++k) {
                const Point& p = points_[k];
                // The stored normal points from b to a; flipping it for b's side makes each
                // listener see it pointing from the other collider towards its own.
                delivery_.push_back({p.point, selfIsA ? p.normalOnB : -p.normalOnB, p.separation, &self, &other});
            }
            collision.contacts = std::span<const ContactPoint>(delivery_.data(), delivery_.size());
        }
    };
    auto visit = [&](GameObject* go) {
        if (!go || !go->alive() || !go->activeInHierarchy()) return;
        const auto& comps = go->components();
        // Indexing and rereading the size allow for a callback that adds components to this
        // object.
        for (std::size_t k = 0; k < comps.size(); ++k) {
            Component* comp = comps[k].get();
            if (!comp->alive() || !comp->isActiveAndEnabled()) continue;
            auto* l = CachedCast<ContactListener>(comp);
            if (!l) continue;
            try {
                if (trigger) {
                    if (kind == Kind::Enter) l->OnTriggerEnter(other);
                    else if (kind == Kind::Stay) l->OnTriggerStay(other);
                    else l->OnTriggerExit(other);
                } else {
                    describe();
                    if (kind == Kind::Enter) l->OnCollisionEnter(collision);
                    else if (kind == Kind::Stay) l->OnCollisionStay(collision);
                    else l->OnCollisionExit(collision);
                }
            } catch (const std::exception& ex) {
                // One listener's exception is logged here, so the remaining listeners still get
                // the event.
                Log::Exception(ex, "Physics: contact callback of " + comp->typeName() + " on '" + go->name + "'");
            }
            // Once a callback has removed either collider, enter and stay stop here, while an exit
            // still goes to the remaining listeners.
            if (!self.registered_ || !other.registered_) {
                if (kind != Kind::Exit) return;
            }
        }
    };
    GameObject* own = self.gameObject();
    visit(own);
    Rigidbody* rb = self.attachedRigidbody();
    // The body's object is visited only when it differs from the collider's own, or its listeners
    // would be called twice.
    if (rb && rb->gameObject() != own && (self.registered_ || kind == Kind::Exit)) visit(rb->gameObject());
}

}  // namespace engine
