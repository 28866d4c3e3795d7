#pragma once
// The ads manager's adapter slots as scene and template files write them: the path of the
// object whose network adapter (its first component that is an IAdsBase) fills the slot.
#include "ads/IAdsBase.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"

namespace Base::Ads {
// Runs one of an adapter's routines on the adapter itself and ends when it ends: the routine
// stops with the adapter, so a wait on it never outlives the adapter.
engine::Routine RunOnAdapter(IAdsBase* adapter, engine::Routine routine);
}  // namespace Base::Ads

template <>
struct engine::FieldCodec<Base::Ads::IAdsBase*> {
    static bool Read(const Json& v, Base::Ads::IAdsBase*& out, ReadContext& ctx) {
        out = nullptr;
        return ctx.DeferReference(
            v,
            [&out](GameObject* go) {
                for (const auto& c : go->components())
                    if (auto* adapter = dynamic_cast<Base::Ads::IAdsBase*>(c.get());
                        adapter && c->alive()) {
                        out = adapter;
                        return true;
                    }
                return false;
            },
            "a network adapter");
    }
    static Json Write(Base::Ads::IAdsBase* adapter, const WriteContext& ctx) {
        auto* c = dynamic_cast<const Component*>(adapter);
        return c ? ctx.Reference(c->gameObject()) : Json(nullptr);
    }
};
