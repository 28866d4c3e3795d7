/*
 * Numbers objects from 1; deletion nulls the shared slot, so Refs read null.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<std::uint64_t> nextId{1};
}

Object::Object() : id_(nextId++), slot_(std::make_shared<Object*>(this)) {}

Object::~Object() { *slot_ = nullptr; }

}  // namespace engine
