#pragma once

#include "formula/Value.h"

namespace vortan {

// One parameter slot (a ... v, and the scratch slots x, y).
struct Tparam {
    Real value = 1;
    bool xsync = false;    // follows the x movement
    Real Delta = 0.1L;     // step of the buttons and of animation
    bool Dsum = true;      // additive step (else multiplicative)
    bool variable = true;  // shown and stepped as a variable
};

}  // namespace vortan
