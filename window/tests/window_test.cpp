// SPDX-License-Identifier: MIT
// The converter window driven through its real widgets, without a display.
#include <QClipboard>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "Application.h"
#include "Unit1.h"
#include "Unit1Layout.h"
#include "Windows1252.h"

namespace {

// Sends mouse, key, input method and clipboard input to the widgets of a TForm1 and compares what
// they then show, along with their geometry, fonts, colours and painted pixels. Qt Test builds a
// fresh form before each test function or data row and deletes it afterwards, while the
// application object and the clipboard live on across tests. Functions ending in _data supply the
// rows that the function of the same name fetches by column name. A click that opens an error box
// blocks until the box closes, so CloseNextErrorBox has to be called before the click; its timer
// callback fills an ErrorBoxSeen for the test to examine afterwards.
struct ErrorBoxSeen {
    bool shown = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QAbstractButton*>::size_type buttons = 0;
    bool okButton = false;
    QString copied;
};

// Reads and closes the next modal error box once it is up, so the click that opens it returns.
void CloseNextErrorBox(ErrorBoxSeen& seen) {
    // The zero timer fires when events are next processed, which for a click that opens a box is
    // inside the box's own modal loop. The callback holds a reference, so the caller's object has
    // to outlive the click.
    QTimer::singleShot(0, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        // Emptied first, so that the text read back below can only come from this box and not from
        // an earlier paste test.
        QApplication::clipboard()->clear();
        QApplication::setActiveWindow(box);
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        // The values follow the member order of ErrorBoxSeen. They are read while the box is still
        // open, after Ctrl+C has had its effect on the clipboard.
        seen = {true, box->windowTitle(), box->text(), box->icon(), box->buttons().size(),
                box->button(QMessageBox::Ok) != nullptr, QApplication::clipboard()->text()};
        // Ends the modal loop, which lets the handler and the test's click return.
        box->button(QMessageBox::Ok)->click();
    });
}

// Types each character as a key press; characters without a key of their own come as text,
// as a keyboard layout or compose sequence delivers them.
void Type(QWidget* field, const QString& text) {
    // This walks UTF-16 units, so a character beyond U+FFFF would arrive as two separate presses;
    // the typing rows use none.
    for (const QChar character : text) {
        if (character.unicode() < 0x80) {
            QTest::keyClick(field, character.toLatin1());
        } else {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
            QApplication::sendEvent(field, &press);
        }
    }
}

}  // namespace

// Qt Test runs the private slots as tests in the order they are declared, apart from init, cleanup
// and the _data functions. A helper that is not a test therefore belongs outside that section, as
// Click does.
class WindowTest : public QObject {
    Q_OBJECT

private:
    // Valid from init() to cleanup() only; each test function and each data row gets a form of its
    // own, so no field text carries over.
    TForm1* form = nullptr;

    // Press and release are delivered synchronously, so the button's handler has finished when
    // this returns, including any modal box it opened.
    void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

private slots:
    // The wait matters because QApplication::focusWidget() and the focus tests depend on an active
    // window. If it times out, the test body is skipped.
    void init() {
        form = new TForm1;
        form->show();
        QApplication::setActiveWindow(form);
        QVERIFY(QTest::qWaitForWindowActive(form));
    }
    // Runs after a failed test too, so a QCOMPARE that returns early does not leak the form.
    void cleanup() { delete form; }

    void startUpState() {
        QCOMPARE(form->windowTitle(), QStringLiteral("Kodera    Avkoda"));
        QCOMPARE(form->Edit1->text(), QStringLiteral("885"));
        QCOMPARE(form->Edit2->text(), QStringLiteral("000000HZ"));
        // tabWalksTheTabOrder starts from this focus without setting it.
        QCOMPARE(QApplication::focusWidget(), form->Button1);
        QCOMPARE(form->size(), QSize(230, 139));
        QCOMPARE(form->palette().color(QPalette::Window), QColor(0, 128, 128));
        // A default or auto-default button in a dialog would be pressed by Enter from a text
        // field. enterInsertsAndClicksNothing checks the same rule by its effect.
        QVERIFY(!form->Button1->isDefault() && !form->Button2->isDefault() && !form->Button3->isDefault());
        QVERIFY(!form->Button1->autoDefault() && !form->Button2->autoDefault() && !form->Button3->autoDefault());
    }

    // The values streamed into a row have to follow the column order, and their types have to
    // match the ones declared here, or QFETCH stops the test.
    void controls_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("fontPixels");
        QTest::addColumn<bool>("bold");
        const QString siffror = QStringLiteral(u"Siffror här");
        QTest::newRow("Label1") << QStringLiteral("Label1") << QRect(8, 8, 68, 16) << siffror << 13 << true;
        QTest::newRow("Label2") << QStringLiteral("Label2") << QRect(120, 8, 73, 16)
                                << QStringLiteral(u"50 kod här") << 13 << true;
        QTest::newRow("Edit1") << QStringLiteral("Edit1") << QRect(8, 32, 97, 21) << QStringLiteral("885")
                               << 13 << true;
        QTest::newRow("Edit2") << QStringLiteral("Edit2") << QRect(120, 32, 97, 21)
                               << QStringLiteral("000000HZ") << 13 << true;
        QTest::newRow("Button1") << QStringLiteral("Button1") << QRect(8, 64, 97, 25)
                                 << QStringLiteral("Kodera") << 11 << false;
        QTest::newRow("Button2") << QStringLiteral("Button2") << QRect(120, 64, 97, 25)
                                 << QStringLiteral("Avkoda") << 11 << false;
        QTest::newRow("Button3") << QStringLiteral("Button3") << QRect(120, 104, 97, 25)
                                 << QStringLiteral("Clear Txt") << 11 << false;
    }
    void controls() {
        QFETCH(QString, name);
        // The lookup goes by objectName, so each control has to carry its name as a Qt object name
        // as well as being a member of the form.
        QWidget* control = form->findChild<QWidget*>(name);
        QVERIFY(control != nullptr);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        QFETCH(int, fontPixels);
        QFETCH(bool, bold);
        QCOMPARE(control->geometry(), geometry);
        // Reading text as a Qt property lets one test serve labels, fields and buttons, which
        // share no base class with a text() method.
        QCOMPARE(control->property("text").toString(), text);
        QCOMPARE(control->font().pixelSize(), fontPixels);
        QCOMPARE(control->font().bold(), bold);
        QCOMPARE(control->font().family(), QStringLiteral("MS Sans Serif"));
        // font() gives the family that was asked for, while QFontInfo gives the one actually
        // found. The second can only be expected to match where the font is installed, so it is
        // checked only if this file exists.
        if (QFile::exists(QStringLiteral("/usr/share/wine/fonts/ms_sans_serif.ttf")))
            QCOMPARE(QFontInfo(control->font()).family(), QStringLiteral("MS Sans Serif"));
    }

    void captionsFitTheirLabels() {
        // The casts give both labels one pointer type, which the braced list needs. The width is
        // measured in the font really in use, so a wider substitute font can fail this, and the
        // failure then prints the caption.
        for (const QLabel* label : {static_cast<QLabel*>(form->Label1), static_cast<QLabel*>(form->Label2)})
            QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(), qPrintable(label->text()));
    }

    void coloursAndNames() {
        QCOMPARE(form->Label1->palette().color(QPalette::WindowText), QColor(255, 255, 0));
        QCOMPARE(form->Label2->palette().color(QPalette::WindowText), QColor(255, 255, 0));
        QCOMPARE(form->Edit1->palette().color(QPalette::Text), QColor(0, 0, 0));
        // Each field is announced by the caption of the label above it, since the field's own text
        // is only its value.
        QCOMPARE(form->Edit1->accessibleName(), QStringLiteral(u"Siffror här"));
        QCOMPARE(form->Edit2->accessibleName(), QStringLiteral(u"50 kod här"));
        QCOMPARE(form->Button3->accessibleName(), QStringLiteral("Clear Txt"));
    }

    void tabWalksTheTabOrder() {
        // Starts after Button1, which has the focus at start-up, and ends on it, so the fifth Tab
        // also proves that the order wraps round. Labels take no focus and are passed over.
        const QList<QWidget*> order = {form->Button2, form->Edit1, form->Edit2, form->Button3, form->Button1};
        for (QWidget* expected : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), expected);
        }
    }

    void spacePressesTheFocusedButton() {
        form->Button3->setFocus();
        // A button is clicked when the space bar is released, and keyClick sends both the press
        // and the release. Button3 then empties both fields.
        QTest::keyClick(form->Button3, Qt::Key_Space);
        QCOMPARE(form->Edit1->text(), QString());
        QCOMPARE(form->Edit2->text(), QString());
    }

    void typing_data() {
        QTest::addColumn<bool>("codeField");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("number digits") << false << QStringLiteral("123") << QStringLiteral("123");
        QTest::newRow("number drops others") << false << QStringLiteral("7a-. +") << QStringLiteral("7");
        QTest::newRow("code lowercase") << true << QStringLiteral("h") << QStringLiteral("H");
        QTest::newRow("code drops uppercase") << true << QStringLiteral("H") << QString();
        // Traced: 7 is kept, the exclamation mark is dropped, h becomes H, ä and @ are dropped, z
        // becomes Z, and the Z typed in uppercase is dropped.
        QTest::newRow("code mix") << true << QStringLiteral(u"7!hä@zZ") << QStringLiteral("7HZ");
        // The first character is a fullwidth digit one: it looks like a digit but must not pass as
        // the ASCII one.
        QTest::newRow("code drops outside the code page") << true << QStringLiteral(u"\uFF11\u20AC") << QString();
    }
    void typing() {
        QFETCH(bool, codeField);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        TEdit* field = codeField ? form->Edit2 : form->Edit1;
        // The field opens with its start-up text, which would otherwise remain in the result.
        field->clear();
        field->setFocus();
        Type(field, typed);
        QCOMPARE(field->text(), expected);
    }

    // Committed text reaches a widget as a QInputMethodEvent and not as key presses, so a filter
    // on key presses alone would miss it. Of the five characters, h is raised to H, 7 is kept, and
    // the other three are dropped.
    void inputMethodTextIsFilteredToo() {
        form->Edit2->clear();
        form->Edit2->setFocus();
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral(u"h7!äZ"));
        QApplication::sendEvent(form->Edit2, &commit);
        QCOMPARE(form->Edit2->text(), QStringLiteral("H7"));
    }

    void enterInsertsAndClicksNothing() {
        form->Edit1->setText(QStringLiteral("12"));
        form->Edit1->setFocus();
        // Return and the keypad's Enter are different key codes in Qt, so both are tried. An
        // encode of 12 would have changed the code field, and a clear would have emptied both.
        QTest::keyClick(form->Edit1, Qt::Key_Return);
        QTest::keyClick(form->Edit1, Qt::Key_Enter);
        QCOMPARE(form->Edit1->text(), QStringLiteral("12"));
        QCOMPARE(form->Edit2->text(), QStringLiteral("000000HZ"));
    }

    void editingKeysStillWork() {
        form->Edit2->setFocus();
        // Position 8 is the end of 000000HZ, so Backspace takes the Z. Home and Delete then take
        // the first zero, and undo brings back that zero alone, not the Z.
        form->Edit2->setCursorPosition(8);
        QTest::keyClick(form->Edit2, Qt::Key_Backspace);
        QCOMPARE(form->Edit2->text(), QStringLiteral("000000H"));
        QTest::keyClick(form->Edit2, Qt::Key_Home);
        QTest::keyClick(form->Edit2, Qt::Key_Delete);
        QCOMPARE(form->Edit2->text(), QStringLiteral("00000H"));
        QTest::keyClick(form->Edit2, Qt::Key_Z, Qt::ControlModifier);  // undo
        QCOMPARE(form->Edit2->text(), QStringLiteral("000000H"));
    }

    void pastingIsNotFiltered() {
        QApplication::clipboard()->setText(QStringLiteral("12a"));
        form->Edit1->setFocus();
        // Selecting everything first makes the paste replace the start-up 885 instead of adding to
        // it.
        QTest::keyClick(form->Edit1, Qt::Key_A, Qt::ControlModifier);  // select all
        QTest::keyClick(form->Edit1, Qt::Key_V, Qt::ControlModifier);  // paste
        QCOMPARE(form->Edit1->text(), QStringLiteral("12a"));
        Click(form->Button1);
        // The letter that typing would have dropped is still in the field, and a number with a
        // letter in it encodes as zero, not as 12.
        QCOMPARE(form->Edit2->text(), QStringLiteral("00000000"));
    }

    void buttons_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("encode");
        QTest::addColumn<QString>("result");
        // Codes are written in base 50 and padded with zeros to eight symbols: H is 17 and Z is
        // 35, so HZ is 17 × 50 + 35 = 885.
        QTest::newRow("encode start-up") << QStringLiteral("885") << QStringLiteral("x") << true
                                         << QStringLiteral("000000HZ");
        QTest::newRow("decode start-up") << QStringLiteral("x") << QStringLiteral("000000HZ") << false
                                         << QStringLiteral("885");
        QTest::newRow("encode 12a") << QStringLiteral("12a") << QString() << true << QStringLiteral("00000000");
        // Only typing raises letters to uppercase. Lowercase text set directly is not a code, and
        // decoding answers -1.
        QTest::newRow("decode lowercase") << QString() << QStringLiteral("000000hz") << false << QStringLiteral("-1");
        // The symbols J, @, W, Z and œ stand for 19, 37, 32, 35 and 39, so the first counts 19 ×
        // 50^4 = 118750000 and the rest add 4706789.
        QTest::newRow("encode œ") << QStringLiteral("123456789") << QString() << true << QStringLiteral(u"000J@WZœ");
        QTest::newRow("decode œ") << QString() << QStringLiteral(u"000J@WZœ") << false << QStringLiteral("123456789");
        QTest::newRow("decode «") << QString() << QStringLiteral(u"«") << false << QStringLiteral("46");
        // A one and 22 zeros is 50^22, about 2.38E37, which is shown with two significant digits
        // and a leading blank. The next row shows that this text does not encode back: it gives
        // zero.
        QTest::newRow("decode big") << QString() << QStringLiteral("1") + QString(22, QLatin1Char('0')) << false
                                    << QStringLiteral(" 2.4E+0037");
        QTest::newRow("encode rendered") << QStringLiteral(" 2.4E+0037") << QString() << true
                                         << QStringLiteral("00000000");
        QTest::newRow("encode fullwidth digit") << QStringLiteral(u"\uFF18\uFF18\uFF15") << QString() << true
                                                << QStringLiteral("00000000");
        QTest::newRow("decode empty") << QString() << QString() << false << QStringLiteral("0");
    }
    void buttons() {
        QFETCH(QString, number);
        QFETCH(QString, code);
        QFETCH(bool, encode);
        QFETCH(QString, result);
        form->Edit1->setText(number);
        form->Edit2->setText(code);
        Click(encode ? form->Button1 : form->Button2);
        QCOMPARE(encode ? form->Edit2->text() : form->Edit1->text(), result);
        // The field that was read has to keep its text exactly, even when that text was no valid
        // number or code.
        QCOMPARE(encode ? form->Edit1->text() : form->Edit2->text(), encode ? number : code);
    }

    void clearEmptiesBothFields() {
        Click(form->Button3);
        QCOMPARE(form->Edit1->text(), QString());
        QCOMPARE(form->Edit2->text(), QString());
        // An empty number field encodes as zero and raises no error.
        Click(form->Button1);
        QCOMPARE(form->Edit2->text(), QStringLiteral("00000000"));
    }

    void roundTripThroughBothButtons() {
        form->Edit1->clear();
        form->Edit1->setFocus();
        QTest::keyClicks(form->Edit1, QStringLiteral("123456789"));
        Click(form->Button1);
        QCOMPARE(form->Edit2->text(), QStringLiteral(u"000J@WZœ"));
        // Only the number is cleared, so it can come back only by decoding the code with the œ in
        // it.
        form->Edit1->clear();
        Click(form->Button2);
        QCOMPARE(form->Edit1->text(), QStringLiteral("123456789"));
    }

    void overflowShowsTheErrorBoxAndKeepsBothFields() {
        // 310 nines come close to 1E310, past the largest double, about 1.8E308.
        const QString nines(310, QLatin1Char('9'));
        form->Edit1->setText(nines);
        form->Edit2->setText(QStringLiteral("KEEP"));
        ErrorBoxSeen seen;
        CloseNextErrorBox(seen);
        Click(form->Button1);
        QVERIFY(seen.shown);
        QCOMPARE(seen.title, QStringLiteral("window_test"));
        QCOMPARE(seen.text, QStringLiteral("Floating point overflow."));
        QCOMPARE(seen.icon, QMessageBox::Critical);
        QCOMPARE(seen.buttons, 1);
        QVERIFY(seen.okButton);
        QCOMPARE(seen.copied, QStringLiteral("Floating point overflow."));
        // The conversion has to fail before either field is written, so KEEP is still there and
        // not a partial code.
        QCOMPARE(form->Edit1->text(), nines);
        QCOMPARE(form->Edit2->text(), QStringLiteral("KEEP"));

        // Decoding overflows the same way, and the window works on afterwards.
        form->Edit2->setText(QStringLiteral("Z") + QString(181, QLatin1Char('0')));
        // The assignment yields seen itself, so the same object is reset and then handed over;
        // without the reset, the first box would satisfy the check below. Z with 181 zeros is 35 ×
        // 50^181, about 1.1E309, which is again past the largest double.
        CloseNextErrorBox(seen = {});
        Click(form->Button2);
        QVERIFY(seen.shown);
        QCOMPARE(form->Edit1->text(), nines);
        form->Edit1->setText(QStringLiteral("885"));
        Click(form->Button1);
        QCOMPARE(form->Edit2->text(), QStringLiteral("000000HZ"));
    }

    // A megabyte pasted into a field converts to its result or the error box, and both fields
    // keep every character.
    void bigAndOddInput_data() {
        constexpr qsizetype kMegabyte = 1 << 20;
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("encode");
        QTest::addColumn<QString>("result");  // empty: the overflow box
        // Three short of the megabyte, to leave room for the three characters that the rows add at
        // the end.
        const QString zeros(kMegabyte - 3, QLatin1Char('0'));
        QString arbitrary;
        // The values run from U+0020 to U+017F. As 7919 and 0x160 have no common factor, all 352
        // of them turn up in every 352 characters, and none is a CR or LF at which a paste would
        // be cut.
        for (qsizetype i = 0; i < kMegabyte; ++i) arbitrary += QChar(char16_t(0x20 + (i * 7919) % 0x160));  // Latin, in and out of the code page
        // The last character lies beyond U+FFFF and takes two UTF-16 units, so the text also
        // checks that a surrogate pair survives the paste.
        const QString outsideCodePage = QString(kMegabyte / 2, QChar(u'\u6C49')) + QStringLiteral(u"\U0001F600");
        QTest::newRow("digits") << QString(kMegabyte, QLatin1Char('1')) << QString() << true << QString();
        QTest::newRow("zeros then 885") << zeros + QStringLiteral("885") << QString() << true
                                        << QStringLiteral("000000HZ");
        // One letter at the very end is enough to turn the whole number into zero, so the text has
        // to be read to its end.
        QTest::newRow("zeros then a letter") << zeros + QStringLiteral("88x") << QString() << true
                                             << QStringLiteral("00000000");
        QTest::newRow("symbols") << QString() << QString(kMegabyte, QLatin1Char('Z')) << false << QString();
        QTest::newRow("zeros then HZ") << QString() << zeros + QStringLiteral("0HZ") << false << QStringLiteral("885");
        QTest::newRow("arbitrary to code") << arbitrary << QString() << true << QStringLiteral("00000000");
        QTest::newRow("arbitrary to number") << QString() << arbitrary << false << QStringLiteral("-1");
        QTest::newRow("outside the code page to code") << outsideCodePage << QString() << true
                                                       << QStringLiteral("00000000");
        QTest::newRow("outside the code page to number") << QString() << outsideCodePage << false
                                                         << QStringLiteral("-1");
    }
    void bigAndOddInput() {
        QFETCH(QString, number);
        QFETCH(QString, code);
        QFETCH(bool, encode);
        QFETCH(QString, result);
        // Pasted, as a person would bring such text in.
        QApplication::clipboard()->setText(number);
        // With everything selected, pasting an empty text also removes what was there, which the
        // rows with an empty number or code rely on.
        form->Edit1->selectAll();
        form->Edit1->paste();
        QApplication::clipboard()->setText(code);
        form->Edit2->selectAll();
        form->Edit2->paste();
        // A QLineEdit holds 32767 characters unless told otherwise, so these comparisons fail if a
        // field's limit is ever left at the default.
        QCOMPARE(form->Edit1->text(), number);
        QCOMPARE(form->Edit2->text(), code);
        ErrorBoxSeen seen;
        // Set up for rows that expect no box as well: an unexpected one is then closed and
        // reported below instead of blocking the run.
        CloseNextErrorBox(seen);
        Click(encode ? form->Button1 : form->Button2);
        QCOMPARE(seen.shown, result.isEmpty());
        if (result.isEmpty()) {
            QCOMPARE(seen.text, QStringLiteral("Floating point overflow."));
            QCOMPARE(form->Edit1->text(), number);
            QCOMPARE(form->Edit2->text(), code);
        } else {
            QCOMPARE(encode ? form->Edit2->text() : form->Edit1->text(), result);
            QCOMPARE(encode ? form->Edit1->text() : form->Edit2->text(), encode ? number : code);
        }
    }

    void renderedWindowShowsTealAndYellow() {
        const QImage image = form->grab().toImage();
        const QColor teal(0, 128, 128);
        // The three points lie outside every control: the first is above and left of Label1, and
        // the last is in the bottom right corner. Image and widget coordinates agree only at a
        // scale factor of 1.
        QCOMPARE(image.pixelColor(2, 2), teal);
        QCOMPARE(image.pixelColor(110, 100), teal);   // between the encode button and the clear button
        QCOMPARE(image.pixelColor(228, 137), teal);
        auto yellowPixelsIn = [&image](const QRect& area) {
            int count = 0;
            // QRect's bottom() and right() are the last row and column inside the rectangle, hence
            // the inclusive bounds.
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    if (image.pixelColor(x, y) == QColor(255, 255, 0)) ++count;
            return count;
        };
        // Only pure yellow is counted, not the blended edges of smoothed letters, so the threshold
        // is low and does not depend on one exact font rendering.
        QVERIFY(yellowPixelsIn(form->Label1->geometry()) > 10);
        QVERIFY(yellowPixelsIn(form->Label2->geometry()) > 10);
        // The labels end at y = 23. This area runs from y = 30 to the bottom of the window, so it
        // holds the fields and buttons, which must show no yellow.
        QCOMPARE(yellowPixelsIn(QRect(0, 30, 230, 109)), 0);
    }

    void applicationTitle_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("plain") << QStringLiteral("/usr/bin/base50") << QStringLiteral("base50");
        QTest::newRow("extension") << QStringLiteral("C:/BASE50.EXE") << QStringLiteral("Base50");
        QTest::newRow("two dots") << QStringLiteral("My.Tool.exe") << QStringLiteral("My");
    }
    // These cases go through the QString form of the function, as the error box texts below do.
    void applicationTitle() {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(ApplicationTitle(path), title);
    }

    // The project's one version, and the desktop entry the window belongs to.
    void applicationIdentity() {
        QCOMPARE(QApplication::applicationVersion(), QStringLiteral(BASE50_VERSION));
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("io.github.base50.Base50"));
    }

    void errorBoxText() {
        QCOMPARE(ErrorBoxText(QStringLiteral("Floating point overflow")), QStringLiteral("Floating point overflow."));
        QCOMPARE(ErrorBoxText(QStringLiteral("Done.")), QStringLiteral("Done."));
        QCOMPARE(ErrorBoxText(QStringLiteral("Why?")), QStringLiteral("Why?.") );
        QCOMPARE(ErrorBoxText(QStringLiteral("(a)")), QStringLiteral("(a)"));
    }

    void windows1252RoundTripsEveryByte() {
        // The string includes a zero byte, so both conversions have to go by length. It also
        // includes the five bytes that Windows-1252 leaves undefined, which must still map to
        // something that converts back.
        std::string bytes;
        for (int byte = 0; byte < 256; ++byte) bytes += static_cast<char>(byte);
        QCOMPARE(ToWindows1252(FromWindows1252(bytes)), bytes);
        QCOMPARE(FromWindows1252("\x9C\xAB"), QStringLiteral(u"œ«"));
        // A character that the code page lacks becomes a question mark, one for each, while ä
        // keeps its own byte, 0xE4.
        QCOMPARE(ToWindows1252(QStringView(u"\uFF11\u4E00\u00E4")), std::string("??\xE4"));
    }
};

int main(int argc, char** argv) {
    // The application object has to exist before any font or widget. The font is registered before
    // init() builds the first form, so that the controls can find it.
    TApplication app(argc, argv);
    RegisterFormFont();
    WindowTest test;
    // The result is the number of failed tests, so the exit status is zero only when none failed.
    return QTest::qExec(&test, argc, argv);
}

#include "window_test.moc"
