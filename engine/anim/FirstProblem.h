#pragma once
// Keeps the first problem met while reading an animation file, placed by file
// (or asset) and the line of the JSON object at fault.
#include <string>

#include "engine/core/Reflection.h"

namespace orv {

struct FirstProblem {
    std::string where;
    std::string error;
    // Records the message unless an earlier one is kept; always false, so a
    // reader can `return fail(...)`.
    bool fail(const Json& at, const std::string& message) {
        if (error.empty()) {
            int line = at.is_object() ? at.value("__line", 0) : 0;
            error = where + (line ? ":" + std::to_string(line) : "") + ": " + message;
        }
        return false;
    }
};

}  // namespace orv
