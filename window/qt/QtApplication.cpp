// SPDX-License-Identifier: MIT
// The Qt application, and TApplication's error box on Qt.
#include "QtApplication.h"

#include <QClipboard>
#include <QIcon>
#include <QMessageBox>
#include <QShortcut>

#include <base50/base50.h>

#include "Application.h"
#include "ApplicationRules.h"

QtApplication::QtApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QString::fromStdString(ApplicationTitle(QString::fromLocal8Bit(argv[0]).toStdString())));
    setApplicationVersion(QString::fromUtf8(base50_version()));
    // Ties the window to its installed desktop entry, and so to its name and icon in the desktop.
    setDesktopFileName(QStringLiteral("io.github.base50.Base50"));
    // The installed icon from the desktop's theme, or the same drawing built into the program.
    setWindowIcon(QIcon::fromTheme(QStringLiteral("io.github.base50.Base50"),
                                   QIcon(QStringLiteral(":/io.github.base50.Base50.svg"))));
}

void TApplication::ShowErrorBox(std::string_view message, TForm*) {
    const QString text = QString::fromUtf8(ErrorBoxText(message));
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    // Ctrl+C copies the message, so that it can be passed on as it stands.
    QShortcut copy(QKeySequence::Copy, &box);
    QObject::connect(&copy, &QShortcut::activated, &box, [&box] { QGuiApplication::clipboard()->setText(box.text()); });
    box.exec();
}

bool QtApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        TApplication::ShowCurrentException();
    }
    return false;
}
