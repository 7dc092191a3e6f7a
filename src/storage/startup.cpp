// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup.h"

#include <csignal>

namespace startup {

void prepareWrites()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace startup
