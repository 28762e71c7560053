#pragma once

namespace vyr {

/// A record of three items.
template <class T1, class T2, class T3>
struct Tuple {
    T1 Item1{};
    T2 Item2{};
    T3 Item3{};
};

}  // namespace vyr
