// The cost of text: one editor with its cursor stepping, the load prompt
// closed and open in turns, so that a change of the machine's load, or one
// launch that happens to be slower than another, falls on both states alike.
// The prompt's characters cost what the open state costs more per frame.
#pragma once

#include <string>

#include "measure.h"
#include "session.h"

namespace bench {

struct TextPair {
    Figures closed;
    Figures open;
};

// Each state for `eachState` in all, in turns; nothing measured (and
// `failure` set) when the editor does not answer.
TextPair MeasureTextPair(const Tools& tools,
                         const Launch& launch,
                         Millis eachState,
                         std::string& failure);

}  // namespace bench
