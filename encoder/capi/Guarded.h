// No exception may leave the C interface: each call runs its body through Guarded.
#pragma once

#include <new>

namespace brackwell {

// The body's answer, or onFailure when it threw.
template <class Result, class Body> Result Guarded(Result onFailure, Body body) noexcept {
    try {
        return body();
    } catch (...) {
        return onFailure;
    }
}

} // namespace brackwell
