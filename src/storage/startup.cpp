#include "startup.h"

#include "oldtext.h"

#include <csignal>

namespace startup {

void prepareWrites()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

QStringList recoverInterruptedSaves()
{
    return oldtext::recover();
}

} // namespace startup
