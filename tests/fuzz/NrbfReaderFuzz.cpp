// libFuzzer entry for the save file's stream reader: any input is either read or refused
// with a reason; a read document only refers to objects it holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "data/NrbfReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nrbf::Document doc;
    std::string error;
    if (!nrbf::Read(std::span(data, size), doc, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (!doc.Root()) std::abort();
    for (const auto& o : doc.objects) {
        if (o.kind != nrbf::ObjectKind::Class) continue;
        for (const auto& v : doc.Values(o))
            if ((v.kind == nrbf::ValueKind::Reference || v.kind == nrbf::ValueKind::Object) &&
                !doc.Target(v))
                std::abort();
    }
    return 0;
}
