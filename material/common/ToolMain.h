#pragma once
// What the generators' mains share: a usage check, one report of the fault
// that stopped the work (exit code 1, the build stops with the text), and the
// Qt GUI application the drawing generators need, on the offscreen platform
// unless the environment names another.

#include <exception>
#include <functional>
#include <iostream>
#include <memory>

#include <QGuiApplication>

// 0 when `work` ran through, 1 after printing "<tool>: <what went wrong>",
// 2 after printing the usage when the argument count is not `arguments`.
inline int RunTool(const char* tool, const char* usage, int argc, int arguments, const std::function<void()>& work) {
    if (argc != arguments + 1) {
        std::cerr << "usage: " << tool << " " << usage << "\n";
        return 2;
    }
    try {
        work();
    } catch (const std::exception& e) {
        std::cerr << tool << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}

inline std::unique_ptr<QGuiApplication> OffscreenApplication(char* program) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char* argv[] = {program, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}
