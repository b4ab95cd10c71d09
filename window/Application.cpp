// SPDX-License-Identifier: MIT
// Title and error display of the application object.
#include "Application.h"

#include <QClipboard>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QShortcut>

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(ApplicationTitle(QString::fromLocal8Bit(argv[0])));
    setApplicationVersion(QStringLiteral(BASE50_VERSION));
    // Ties the window to its installed desktop entry, and so to its name and icon in the desktop.
    setDesktopFileName(QStringLiteral("io.github.base50.Base50"));
    // The installed icon from the desktop's theme, or the same drawing built into the program.
    setWindowIcon(QIcon::fromTheme(QStringLiteral("io.github.base50.Base50"),
                                   QIcon(QStringLiteral(":/io.github.base50.Base50.svg"))));
}

void TApplication::HandleException(const QString& message) {
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), ErrorBoxText(message), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    // As on the desktop the program comes from, Ctrl+C copies the message.
    QShortcut copy(QKeySequence::Copy, &box);
    QObject::connect(&copy, &QShortcut::activated, &box, [&box] { QGuiApplication::clipboard()->setText(box.text()); });
    box.exec();
}

void TApplication::ShowCurrentException() {
    try {
        throw;
    } catch (const std::exception& error) {
        HandleException(QString::fromUtf8(error.what()));
    } catch (...) {
        HandleException(QStringLiteral("Unknown error"));
    }
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowCurrentException();
    }
    return false;
}

QString ApplicationTitle(const QString& executablePath) {
    const QString name = QFileInfo(executablePath).fileName();
    const QString stem = name.left(name.indexOf(QLatin1Char('.')));  // whole name when there is no "."
    return stem.left(1) + stem.mid(1).toLower();
}

QString ErrorBoxText(const QString& message) {
    if (!message.isEmpty() && message.back() > QLatin1Char('.')) return message + QLatin1Char('.');
    return message;
}
