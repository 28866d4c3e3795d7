#pragma once
// Reads one MS-NRBF message into a Document. Only the record kinds of plain object graphs are
// built (header, libraries, class records, strings, primitives, references, nulls, message
// end); anything else, and any malformed byte, fails with a message naming what and where.
// Bytes after the message end are ignored. No recursion: inline objects use an explicit,
// bounded stack; every length and count is checked against the bytes that remain.
#include <cstdint>
#include <span>
#include <string>

#include "data/NrbfDocument.h"

namespace nrbf {

// On failure returns false and sets `error`; `doc` is then unspecified. The document keeps
// views into `bytes`. Reusing one document across reads keeps its buffers.
bool Read(std::span<const std::uint8_t> bytes, Document& doc, std::string& error);

}  // namespace nrbf
