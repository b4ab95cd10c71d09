// SPDX-License-Identifier: MIT
// base50: the converter window.
#include <QtGlobal>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "QtApplication.h"
#include "Unit1.h"
#include "VclQt.h"

namespace {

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
    if (NeedsDisplay() && qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        ReportNoDisplay();
        return 1;
    }
    const QtMessageHandler previous = qInstallMessageHandler(ReportMissingDisplay);
    QtApplication Application(argc, argv);
    qInstallMessageHandler(previous);

    RegisterFormFont();
    TForm1 Form1;
    Form1.Show();
    return Application.exec();
}
