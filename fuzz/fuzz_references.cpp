// SPDX-License-Identifier: GPL-3.0-or-later
// The recogniser of references against the tests' slow model: any text, and the
// references found, their places and what they name must agree.
#include "fuzzinput.h"
#include "search/references.h"
#include "support/referencemodel.h"

#include <algorithm>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The model tries regular expressions at every place: a short text keeps it quick.
    const QString text = fuzzinput::text(data, std::min<size_t>(size, 120));
    if (references::find(text) != referencemodel::find(text))
        std::abort();
    return 0;
}
