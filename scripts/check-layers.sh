#!/usr/bin/env bash
# Fails when a source includes a header of a layer that its own does not use, directly or through others.
# The layers are those that src/CMakeLists.txt declares.
set -euo pipefail
cd "$(dirname "$0")/../src"

grep -rn --include='*.h' --include='*.cpp' '^#include "' . | awk '
    function layer_of(path,    name, best) {
        for (name in folder) {
            if (index(path, folder[name] "/") == 1 && length(folder[name]) > best) {
                best = length(folder[name])
                found = name
            }
        }
        return best ? found : ""
    }

    # vyr_layer(<name> <folder> USES <layers>, all on one line
    FILENAME == "CMakeLists.txt" {
        if (!sub(/^vyr_layer\(/, "")) next
        sub(/\).*| (PUBLIC|PRIVATE).*/, "")
        folder[$1] = $2
        visible[$1] = " " $1 " "
        for (i = 4; i <= NF; ++i) visible[$1] = visible[$1] visible[$i]
        next
    }

    {
        split($0, quoted, "\"")
        from = layer_of(substr($0, 3))
        to = layer_of(quoted[2])
        if (to != "" && !index(visible[from], " " to " ")) {
            print "src/" substr($0, 3) ": the layer " from " does not use " to
            failed = 1
        }
    }

    END { exit failed }
' CMakeLists.txt -
