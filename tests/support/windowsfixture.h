// SPDX-License-Identifier: GPL-3.0-or-later
// One test function's world: the fake platform, a fresh data folder as the current
// folder, and the program's windows; at its end every window goes first, then the
// folder and the platform.
#pragma once

#include "support/datafolder.h"
#include "support/fakeplatform.h"
#include "support/windows.h"

struct WindowsFixture {
    FakePlatformScope fake;
    DataFolder data;

    WindowsFixture() = default;
    ~WindowsFixture() { resetWindows(); }
    WindowsFixture(const WindowsFixture&) = delete;
    WindowsFixture& operator=(const WindowsFixture&) = delete;
};
