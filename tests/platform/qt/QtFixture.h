#pragma once
// A windowed application on Qt's offscreen platform, for the tests of the backend.

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "qt/QtWindowSystem.h"
#include "qt/QtBackend.h"
#include "vcl/Forms.h"

class QtBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallQtWindowSystem();
        app_ = std::make_unique<TApplication>();
    }
    void TearDown() override {
        app_.reset();
        UninstallQtWindowSystem();
    }

    // A borderless form, so that its client area is its bounds.
    TForm* MakeForm(int width, int height) {
        TForm* form = Create<TForm>(app_.get());
        form->SetBorderStyle(bsNone);
        form->SetBounds(10, 20, width, height);
        return form;
    }
    static void Pump() { QCoreApplication::processEvents(); }

    std::unique_ptr<TApplication> app_;
};
