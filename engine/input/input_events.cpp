/*
 * Keeps one input queue, built on the first call, for everyone.
 */
#include "engine/input/input_events.h"

namespace eng {

InputQueue& Input() {
    static InputQueue queue;
    return queue;
}

}  // namespace eng
