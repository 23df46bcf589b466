#ifndef ZELVAN_FILLERKEYMATCHINGMETHOD_H
#define ZELVAN_FILLERKEYMATCHINGMETHOD_H

namespace Zelvan::Tracking {

// How a filler's registration key is matched against an event name.
enum FillerKeyMatchingMethod : int {
    // The key equals the event name, byte for byte.
    Exact = 0,
    // The key is a wildcard pattern ("*", "?", "[...]") matched against the
    // whole name, case-sensitively. A backslash is an ordinary character.
    Wildcard = 1,
};

} // namespace Zelvan::Tracking

#endif
