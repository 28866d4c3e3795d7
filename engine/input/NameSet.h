#pragma once
// A small set of names (the keys or pad buttons held, pressed or released in a frame) kept in
// a flat list: a frame's presses and releases reuse its slots and their text, so once the
// list has grown, input allocates nothing. Order is not kept.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class NameSet {
public:
    std::size_t count(std::string_view name) const { return Find(name) < size_ ? 1 : 0; }
    bool empty() const { return size_ == 0; }
    std::size_t size() const { return size_; }
    // True when the name was not in the set.
    bool insert(std::string_view name) {
        if (Find(name) < size_) return false;
        if (size_ < names_.size())
            names_[size_].assign(name);
        else
            names_.emplace_back(name);
        ++size_;
        return true;
    }
    // 1 when the name was in the set.
    std::size_t erase(std::string_view name) {
        const std::size_t at = Find(name);
        if (at >= size_) return 0;
        --size_;
        names_[at].swap(names_[size_]);
        return 1;
    }
    void clear() { size_ = 0; }

private:
    std::size_t Find(std::string_view name) const {
        for (std::size_t i = 0; i < size_; ++i)
            if (names_[i] == name) return i;
        return size_;
    }

    std::vector<std::string> names_;  // the first size_ are in the set; the rest are spare slots
    std::size_t size_ = 0;
};

}  // namespace engine
