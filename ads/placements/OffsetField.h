/*
 * Lets reflected fields of type std::pair<int, int> be read from and written to JSON.
 */
#pragma once
// An offset of whole density-independent units, as files write it: [x, y].
#include <utility>

#include "engine/core/Reflection.h"

template <>
struct engine::FieldCodec<std::pair<int, int>> {
    static bool Read(const Json& v, std::pair<int, int>& out, ReadContext& ctx) {
        // The size is tested before the elements are indexed. [24, 22] passes; [24, 22.5] is
        // refused.
        if (!v.is_array() || v.size() != 2 || !v[0].is_number_integer() ||
            !v[1].is_number_integer()) {
            ctx.Error("expected [x, y] of whole numbers, got " + JsonKind(v));
            return false;
        }
        // Assigned only after the checks pass, so a refused value leaves out as it was.
        out = {v[0].get<int>(), v[1].get<int>()};
        return true;
    }
    static Json Write(const std::pair<int, int>& p, const WriteContext&) {
        return Json::array({p.first, p.second});
    }
};
