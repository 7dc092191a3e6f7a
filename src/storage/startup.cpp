#include "startup.h"

#include <csignal>

namespace startup {

void prepareWrites()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace startup
