#pragma once
// The texts of a native ad come from outside: any bytes. They are shown as UTF-8 with
// malformed bytes replaced, cut after whole characters (never inside one) and, where the
// layout asks, in capitals.
#include <cstddef>
#include <string>
#include <string_view>

namespace Base::Ads::native_text {

// Valid UTF-8 with every malformed byte as U+FFFD.
std::string Clean(std::string_view text);
// The number of characters (code points) of the cleaned text.
std::size_t Length(std::string_view text);
// The text when it has at most `limit` characters; else its first `limit` characters + "...".
// A limit below 0 counts as 0.
std::string Cut(std::string_view text, int limit);
// Upper case for the Latin, Greek and Cyrillic letters; other characters unchanged.
std::string Capitals(std::string_view text);

}  // namespace Base::Ads::native_text
