#!/usr/bin/env python3
"""Checks every include of the libraries against the layer order.

The order is the one the build links: build/layers.json lists each library's folders and the
libraries it links (written by cmake/Modules.cmake). A file may include its own library's
headers and those of the libraries its library links, directly or through others; anything
else (a higher layer, a sibling, tools/ or tests/) is reported with its file and line.

    check_includes.py LAYERS_JSON SOURCE_ROOT
Exit status 0 when every include keeps to the order, 1 otherwise.
"""
import json
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def closure(layers):
    """Each library's reachable libraries, itself included."""
    reach = {}

    def visit(name, stack=()):
        if name in reach:
            return reach[name]
        found = {name}
        for dep in layers[name]["deps"]:
            if dep in layers and dep not in stack:
                found |= visit(dep, stack + (name,))
        reach[name] = found
        return found

    for name in layers:
        visit(name)
    return reach


def violations(layers, root):
    owner = {}
    for name, entry in layers.items():
        for d in entry["dirs"]:
            owner[d.rstrip("/")] = name
    reach = closure(layers)
    found = []
    for folder, library in sorted(owner.items()):
        path = os.path.join(root, folder)
        if not os.path.isdir(path):
            continue
        for file in sorted(os.listdir(path)):
            if not file.endswith((".h", ".cpp")):
                continue
            rel = folder + "/" + file
            with open(os.path.join(path, file), encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    target = m.group(1)
                    target_library = owner.get(os.path.dirname(target))
                    if target_library is None:
                        if os.path.exists(os.path.join(path, target)):
                            continue  # a file beside it, included by its bare name
                        found.append(f"{rel}:{number}: includes \"{target}\", which is in no library")
                    elif target_library not in reach[library]:
                        found.append(f"{rel}:{number}: {library} includes \"{target}\" of {target_library}, "
                                     f"which it may not use")
    return found


def main(argv):
    if len(argv) != 3:
        print("usage: check_includes.py LAYERS_JSON SOURCE_ROOT", file=sys.stderr)
        return 2
    try:
        with open(argv[1]) as f:
            layers = json.load(f)
    except (OSError, ValueError) as e:
        print(f"check_includes: cannot read {argv[1]}: {e}", file=sys.stderr)
        return 2
    found = violations(layers, argv[2])
    for v in found:
        print(v)
    if found:
        print(f"{len(found)} include(s) run against the layer order (see README, Layout)")
        return 1
    print("every include keeps to the layer order")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
