// SPDX-License-Identifier: MIT
// The Qt application, and TApplication's error box on Qt.
#include "QtApplication.h"

#include <QClipboard>
#include <QDirIterator>
#include <QIcon>
#include <QMessageBox>
#include <QResource>
#include <QShortcut>
#include <QWindow>

#include <base50/base50.h>

#include "Application.h"
#include "ApplicationRules.h"

namespace {

// The icon at each size built into the program (:/icon/16.rgba ... 256.rgba, each side x side
// RGBA pixels): made without an image reader, an icon engine or the desktop's icon theme.
QIcon WindowIcon() {
    QIcon icon;
    for (QDirIterator entry(QStringLiteral(":/icon")); entry.hasNext();) {
        const QByteArray pixels = QResource(entry.next()).uncompressedData();
        const int side = entry.fileInfo().baseName().toInt();
        const QImage image(reinterpret_cast<const uchar*>(pixels.constData()), side, side, QImage::Format_RGBA8888);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

// The icon is not needed to show the window: it is made and set once a window is first on the
// screen (exposed), so that building it and handing it to the display do not delay the window.
// A window shown minimized is not exposed, and its icon is what the taskbar shows: it is set then.
class IconOnceExposed : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        const bool shownMinimized = event->type() == QEvent::Show && object->isWindowType() &&
                                    (static_cast<QWindow*>(object)->windowStates() & Qt::WindowMinimized);
        if ((event->type() == QEvent::Expose && object->isWindowType()) || shownMinimized) {
            QCoreApplication::instance()->removeEventFilter(this);
            deleteLater();
            QGuiApplication::setWindowIcon(WindowIcon());
        }
        return false;
    }
};

}  // namespace

QtApplication::QtApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QString::fromStdString(ApplicationTitle(QString::fromLocal8Bit(argv[0]).toStdString())));
    setApplicationVersion(QString::fromUtf8(base50_version()));
    // Ties the window to its installed desktop entry, and so to its name and icon in the desktop.
    setDesktopFileName(QStringLiteral(BASE50_APP_ID));
    installEventFilter(new IconOnceExposed(this));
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
