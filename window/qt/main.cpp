// SPDX-License-Identifier: MIT
// base50: the converter window.
#include <QtGlobal>

#include <base50/base50.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "QtApplication.h"
#include "Unit1.h"
#include "VclQt.h"

namespace {

constexpr const char* kHelp =
    "Usage: base50 [OPTION]...\n"
    "Open the window that converts decimal numbers to 8-symbol base-50 codes and back.\n"
    "\n"
    "  -h, --help     display this help and exit\n"
    "      --version  output version information and exit\n"
    "\n"
    "The options every Qt program takes, such as -display and -platform, are taken too.\n"
    "base50-cli converts from the command line and standard input.\n";

constexpr const char* kLicence =
    "Copyright (C) 2026 The base50 authors.\n"
    "License MIT: <https://opensource.org/license/mit>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

// What the command line asks for in place of the window, before any display is needed.
enum class Request { Window, Help, Version };

// --help and --version are read before Qt sees the command line: they need no display. Every
// other argument is left to Qt, which takes its own options out of it.
Request RequestOf(int argc, char** argv) {
    for (int index = 1; index < argc && std::strcmp(argv[index], "--") != 0; ++index) {
        if (std::strcmp(argv[index], "--version") == 0) return Request::Version;
        if (std::strcmp(argv[index], "--help") == 0 || std::strcmp(argv[index], "-h") == 0) return Request::Help;
    }
    return Request::Window;
}

int Print(const char* text) { return std::fputs(text, stdout) < 0 || std::fflush(stdout) != 0 ? 1 : 0; }

// What Qt left of the command line is neither its option nor the window's: a usage error, as
// base50-cli reports one. After "--" every argument is an operand, which base50 takes none of.
int ReportUsageError(const char* argument, bool isOption) {
    if (isOption)
        std::fprintf(stderr, "base50: unrecognized option '%s'\n", argument);
    else
        std::fprintf(stderr, "base50: extra operand '%s'\n", argument);
    std::fputs("Try 'base50 --help' for more information.\n", stderr);
    return 2;
}

// Says so plainly when there is no display, naming the program as it was started (glibc keeps
// argv[0] for this).
void ReportNoDisplay() {
    std::fprintf(stderr,
                 "base50: no graphical display is available; run it on a desktop, or in a virtual one with: "
                 "xvfb-run %s\n",
                 program_invocation_name);
}

// Qt ends the program with a fatal message when it cannot open the display; say it plainly,
// in place of the platform plugin's own warnings.
void ReportMissingDisplay(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        if (!QByteArray(context.category).startsWith("qt.qpa")) std::fprintf(stderr, "%s\n", qPrintable(message));
        return;
    }
    ReportNoDisplay();
    std::_Exit(1);
}

bool NeedsDisplay() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    return platform.isEmpty() || platform.startsWith("xcb") || platform.startsWith("wayland");
}

}  // namespace

int main(int argc, char** argv) {
    switch (RequestOf(argc, argv)) {
    case Request::Help: return Print(kHelp);
    case Request::Version: return Print((std::string("base50 (base50) ") + base50_version() + "\n" + kLicence).c_str());
    case Request::Window: break;
    }
    if (NeedsDisplay() && qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        ReportNoDisplay();
        return 1;
    }
    const QtMessageHandler previous = qInstallMessageHandler(ReportMissingDisplay);
    QtApplication Application(argc, argv);
    qInstallMessageHandler(previous);
    bool options = true;
    for (int index = 1; index < argc; ++index) {
        if (options && std::strcmp(argv[index], "--") == 0)
            options = false;
        else
            return ReportUsageError(argv[index], options && argv[index][0] == '-');
    }

    RegisterFormFont();
    TForm1 Form1;
    Form1.Show();
    return Application.exec();
}
