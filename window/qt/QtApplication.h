// SPDX-License-Identifier: MIT
// The Qt application the window runs in: its title and icon, and the last resort that sends every
// error reaching Qt's event loop to TApplication's error box.
#pragma once

#include <QApplication>

class QtApplication : public QApplication {
public:
    QtApplication(int& argc, char** argv);

    // Last resort: an exception thrown from any event handler ends here instead of in Qt's loop.
    bool notify(QObject* receiver, QEvent* event) override;
};
