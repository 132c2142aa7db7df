#pragma once
// Headless, in virtual time, with an application object of the test's own.

#include <gtest/gtest.h>

#include <cmath>

#include "sys/SysUtils.h"
#include "vcl/Forms.h"
#include "vcl/ModalLoop.h"
#include "win/WinApi.h"

class FormsTest : public ::testing::Test {
protected:
    FormsTest() {
        kwclock::SetVirtual(EncodeDate(2024, 3, 4) + EncodeTime(9, 0, 0, 0));
        start_ = kwloop::NowMs();
        winapi::SetMessageBoxEcho(false);
        winapi::ClearRecordedMessageBoxes();
    }
    ~FormsTest() override { kwclock::SetReal(); }
    // Virtual milliseconds since the test began, whole (the clock keeps days
    // in a double, so milliseconds come back with rounding).
    double Elapsed() const { return std::round(kwloop::NowMs() - start_); }

    double start_ = 0;
    TApplication app;
};
