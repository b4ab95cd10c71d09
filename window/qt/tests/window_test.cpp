// SPDX-License-Identifier: MIT
// The converter window driven through its real widgets, without a display.
#include <QAccessible>
#include <QClipboard>
#include <QImage>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <vector>

#include "QtApplication.h"
#include "Unit1.h"
#include "Unit1Layout.h"
#include "VclQt.h"
#include "conversion.hpp"
#include "window_cases.h"

namespace {

QRect RectOf(const TBounds& bounds) { return {bounds.Left, bounds.Top, bounds.Width, bounds.Height}; }

QColor QColorOf(TColor colour) { return {colour.Red, colour.Green, colour.Blue}; }

// Reads char16_t units as QChar, which has the same 16-bit size, and copies them into the new
// string. The length is passed explicitly, so the view needs no terminator. An empty view gives a
// string that compares equal to QString().
QString QStringOf(std::u16string_view text) {
    return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

// What CloseNextErrorBox read from a box. The defaults stand for "no box appeared", so a test can
// compare them directly when it expects none.
struct ErrorBoxSeen {
    bool shown = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QAbstractButton*>::size_type buttons = 0;
    bool okButton = false;
    // Clipboard text after Ctrl+C was pressed in the box.
    QString copied;
};

// Reads and closes the next modal error box once it is up, so the click that opens it returns.
void CloseNextErrorBox(ErrorBoxSeen& seen) {
    // Must be armed before the click. A modal box runs its own event loop inside the click, and
    // the zero-delay timer fires in that loop. The lambda holds seen by reference and returns
    // before touching it when no message box is up.
    QTimer::singleShot(0, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        // Emptied first, so that text found afterwards comes from the box's own Ctrl+C and not
        // from an earlier paste.
        QApplication::clipboard()->clear();
        QApplication::setActiveWindow(box);
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        // Filled in the order the fields are declared, and before OK is clicked, because that
        // click closes the box.
        seen = {true,
                box->windowTitle(),
                box->text(),
                box->icon(),
                box->buttons().size(),
                box->button(QMessageBox::Ok) != nullptr,
                QApplication::clipboard()->text()};
        // Ends the box's event loop, which lets the blocked click in the test return.
        box->button(QMessageBox::Ok)->click();
    });
}

// Where a drawing's ink lies, against its background, and the median width of its strokes.
struct Ink {
    QRect box;
    int medianStroke = 0;
};

// Scans row by row. Horizontal runs of ink give the stroke widths, and the union of the ink pixels
// gives the box. Coordinates are image pixels, so callers multiply their logical sizes by the
// device pixel ratio. A blank image gives a null box and a stroke of 0.
Ink InkOf(const QImage& image, const QColor& background) {
    QRect box;
    std::vector<int> strokes;
    // Sums the differences of the three channels, so faint anti-aliased edges do not count. A
    // pixel 70 away in each channel (210) is ink; one 60 away in each (180) is not.
    const auto isInk = [&](int x, int y) {
        const QColor c = image.pixelColor(x, y);
        return qAbs(c.red() - background.red()) + qAbs(c.green() - background.green()) +
                   qAbs(c.blue() - background.blue()) >
               200;
    };
    for (int y = 0; y < image.height(); ++y) {
        int run = 0;
        // Goes one step past the last column. That extra step is never ink, so a run that touches
        // the right edge is still closed and recorded.
        for (int x = 0; x <= image.width(); ++x) {
            if (x < image.width() && isInk(x, y)) {
                // Uniting with a null rectangle gives the other one, so the first ink pixel starts
                // the box.
                box |= QRect(x, y, 1, 1);
                ++run;
            } else if (run > 0) {
                strokes.push_back(run);
                run = 0;
            }
        }
    }
    std::sort(strokes.begin(), strokes.end());
    // The median, because horizontal bars of letters give long runs that would pull up a mean.
    // With an even count it takes the upper middle: 1, 2, 3, 4 gives index 2, which is 3.
    return {box, strokes.empty() ? 0 : strokes[strokes.size() / 2]};
}

// Relative luminance, from 0 for black to 1 for white. Each sRGB channel is made linear first,
// then weighted by how bright the eye finds it; the weights add up to 1.
double Luminance(const QColor& colour) {
    const auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

// The contrast ratio of two colours, as accessibility guidelines define it (1 to 21).
double Contrast(const QColor& a, const QColor& b) {
    // Sorted by luminance, so the order of the arguments does not matter. White against black
    // gives 1.05 / 0.05 = 21, and equal colours give 1.
    const double lighter = std::max(Luminance(a), Luminance(b)), darker = std::min(Luminance(a), Luminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

// Types each character as a key press; characters without a key of their own come as text,
// as a keyboard layout or compose sequence delivers them.
void Type(QWidget* field, const QString& text) {
    // Goes through UTF-16 units, so a character beyond the basic plane would arrive as two key
    // presses.
    for (const QChar character : text) {
        if (character.unicode() < 0x80) {
            QTest::keyClick(field, character.toLatin1());
        } else {
            // The filter under test sees the character as the event's text, with no usable key
            // code. It is a press without a release, which is enough for a line edit to insert
            // text.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
            QApplication::sendEvent(field, &press);
        }
    }
}

}  // namespace

// Qt Test runs the private slots as tests, with init and cleanup around each test and each data
// row, so the form starts fresh every time. The clipboard and the application palette belong to
// the application and carry over, so a test sets what it reads there and puts back a palette it
// changes. A slot ending in _data fills the table for the slot of the same name.
class WindowTest : public QObject {
    Q_OBJECT

private:
    // Owned by the fixture: created in init, deleted in cleanup.
    TForm1* form = nullptr;

    void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    QLineEdit* Field(TField field) const { return Widget(field == TField::Number ? form->Edit1 : form->Edit2); }
    // Maps the shared case tables to widgets: Button1 encodes, Button2 decodes, and the remaining
    // value stands for the clear button.
    QPushButton* ButtonFor(TPress press) const {
        return Widget(press == TPress::Encode   ? form->Button1
                      : press == TPress::Decode ? form->Button2
                                                : form->Button3);
    }

private slots:
    // Waits until the window is active, because QApplication::focusWidget() and keyboard focus
    // depend on it. Without the wait, the focus and key tests would depend on timing.
    void init() {
        form = new TForm1;
        form->Show();
        QApplication::setActiveWindow(Widget(form));
        QVERIFY(QTest::qWaitForWindowActive(Widget(form)));
    }
    void cleanup() { delete form; }

    void startUpState() {
        QCOMPARE(Widget(form)->windowTitle(), ToQString(kForm1Caption));
        QCOMPARE(Widget(form->Edit1)->text(), ToQString(kEdit1Layout.Text));
        QCOMPARE(Widget(form->Edit2)->text(), ToQString(kEdit2Layout.Text));
        QCOMPARE(QApplication::focusWidget(), Widget(form->Button1));
        QCOMPARE(Widget(form)->size(), QSize(kForm1ClientWidth, kForm1ClientHeight));
        QCOMPARE(Widget(form)->palette().color(QPalette::Window), QColorOf(kForm1Color));
        // With neither flag set, Enter in a field cannot trigger a button;
        // enterInsertsAndClicksNothing checks the effect.
        QVERIFY(!Widget(form->Button1)->isDefault() && !Widget(form->Button2)->isDefault() &&
                !Widget(form->Button3)->isDefault());
        QVERIFY(!Widget(form->Button1)->autoDefault() && !Widget(form->Button2)->autoDefault() &&
                !Widget(form->Button3)->autoDefault());
    }

    // Every control where the stored layout puts it, with its text and font.
    void controls_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("fontPixels");
        QTest::addColumn<bool>("bold");
        for (const TControlLayout& layout : kForm1Controls) {
            const QString name = ToQString(layout.Name);
            // A control without a font of its own is expected to have the form's font.
            const TFont& font = layout.Font != nullptr ? *layout.Font : kForm1Font;
            QTest::newRow(qPrintable(name))
                << name << RectOf(layout.Bounds) << ToQString(layout.Text) << font.Height << font.Bold;
        }
    }
    void controls() {
        QFETCH(QString, name);
        // Found by object name, so the form has to give each widget the name stored in its layout.
        QWidget* control = Widget(form)->findChild<QWidget*>(name);
        QVERIFY(control != nullptr);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        QFETCH(int, fontPixels);
        QFETCH(bool, bold);
        QCOMPARE(control->geometry(), geometry);
        // Read through the property system, so labels, fields and buttons go through one line
        // without casts.
        QCOMPARE(control->property("text").toString(), text);
        QCOMPARE(control->font().pixelSize(), fontPixels);
        QCOMPARE(control->font().bold(), bold);
        // QFontInfo tells which face was really matched, while font() only repeats the request. A
        // substituted font fails here.
        QCOMPARE(QFontInfo(control->font()).family(), QStringLiteral("Liberation Sans"));
    }

    // What is drawn, not what is asked for: each caption's ink fills its stored box, at any
    // scale, in strokes of a bold face.
    void captionsAreDrawnBoldAndTheSizeOfTheirBoxes() {
        for (QLabel* label : {Widget(form->Label1), Widget(form->Label2)}) {
            // The grab is in device pixels, so the logical bounds below are multiplied by the
            // scale.
            const QImage image = Widget(form)->grab(label->geometry()).toImage();
            const qreal scale = image.devicePixelRatio();
            const Ink ink = InkOf(image, QColorOf(kForm1Color));
            const QString what = label->text() + QStringLiteral(" at scale ") + QString::number(scale);
            // The ink may fall short of the label by 6 logical pixels at most and may not exceed
            // it. A label 100 wide at scale 2 needs ink from 188 to 200 pixels wide.
            QVERIFY2(ink.box.width() >= (label->width() - 6) * scale && ink.box.width() <= label->width() * scale,
                     qPrintable(what + QStringLiteral(": ink width ") + QString::number(ink.box.width())));
            QVERIFY2(ink.box.height() >= 8 * scale && ink.box.height() <= label->height() * scale,
                     qPrintable(what + QStringLiteral(": ink height ") + QString::number(ink.box.height())));
            // Centred as stored: its left and right margins within a pixel.
            const int leftMargin = ink.box.left(), rightMargin = image.width() - 1 - ink.box.right();
            // QRect::right() is the last column inside the box, hence the 1 taken off the image
            // width. In an image 100 wide, ink from column 3 to 96 leaves 3 on both sides.
            QVERIFY2(qAbs(leftMargin - rightMargin) <= scale,
                     qPrintable(what + QStringLiteral(": margins %1 and %2").arg(leftMargin).arg(rightMargin)));
            QVERIFY2(ink.medianStroke >= 2 * scale,
                     qPrintable(what + QStringLiteral(": strokes of ") + QString::number(ink.medianStroke) +
                                QStringLiteral(" pixels")));
        }
    }

    // Under a dark theme the fields keep the theme's own pair of text and background colours.
    void fieldsStayReadableUnderADarkTheme() {
        // Kept so the application's palette can be put back for the tests that follow.
        const QPalette light = QApplication::palette();
        QPalette dark = light;
        dark.setColor(QPalette::Base, QColor(0x3D, 0x3D, 0x3D));
        dark.setColor(QPalette::Text, QColor(0xE0, 0xE0, 0xE0));
        dark.setColor(QPalette::Window, QColor(0x2D, 0x2D, 0x2D));
        QApplication::setPalette(dark);
        // A second form, built after the palette changed, so its colours are chosen under the dark
        // theme from the start.
        TForm1 darkForm;
        darkForm.Show();
        // Cut 3 pixels inside the field, so its frame is not taken for background or text.
        const QImage field =
            Widget(&darkForm)->grab(Widget(darkForm.Edit2)->geometry().adjusted(3, 3, -3, -3)).toImage();
        // Restored before the check below, because a failing QVERIFY2 returns from the function at
        // once and would leave the dark palette in place.
        QApplication::setPalette(light);
        const QColor base = field.pixelColor(1, 1);
        QColor text = base;
        // Takes the pixel whose luminance is farthest from the background as the text colour,
        // since most glyph pixels are blends. If nothing was drawn, text stays equal to base and
        // the contrast is 1.
        for (int y = 0; y < field.height(); ++y)
            for (int x = 0; x < field.width(); ++x)
                if (qAbs(Luminance(field.pixelColor(x, y)) - Luminance(base)) > qAbs(Luminance(text) - Luminance(base)))
                    text = field.pixelColor(x, y);
        // 4.5 is the usual minimum for normal text. The pair set above gives about 8.2, while
        // black text on the same grey would give only about 1.9.
        QVERIFY2(Contrast(text, base) >= 4.5, qPrintable(QStringLiteral("contrast %1").arg(Contrast(text, base))));
    }

    void coloursAndNames() {
        QCOMPARE(Widget(form->Label1)->palette().color(QPalette::WindowText), QColorOf(*kCaptionFont.Color));
        QCOMPARE(Widget(form->Label2)->palette().color(QPalette::WindowText), QColorOf(*kCaptionFont.Color));
        // The fields must follow the application's palette, unlike the captions, which have a
        // colour of their own.
        QCOMPARE(Widget(form->Edit1)->palette().color(QPalette::Text), QApplication::palette().color(QPalette::Text));
        QCOMPARE(Widget(form->Edit1)->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
        // A field has no caption of its own, so its accessible name is the text of the label
        // beside it.
        QCOMPARE(Widget(form->Edit1)->accessibleName(), ToQString(kLabel1Layout.Text));
        QCOMPARE(Widget(form->Edit2)->accessibleName(), ToQString(kLabel2Layout.Text));
        QCOMPARE(Widget(form->Button3)->accessibleName(), ToQString(kButton3Layout.Text));
    }

    void tabWalksTheTabOrder() {
        // Starts after Button1, which has the focus at start-up, and ends on it again, so the wrap
        // from last to first is covered too.
        const QList<QWidget*> order = {Widget(form->Button2), Widget(form->Edit1), Widget(form->Edit2),
                                       Widget(form->Button3), Widget(form->Button1)};
        for (QWidget* expected : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), expected);
        }
    }

    // Each caption labels its field, and the window is a window, for a screen reader.
    void assistiveTechnologySeesLabelsAndAWindow() {
        QCOMPARE(Widget(form->Label1)->buddy(), Widget(form->Edit1));
        QCOMPARE(Widget(form->Label2)->buddy(), Widget(form->Edit2));
        // The buddy is the widget-side link; this asks for the relation a screen reader would
        // actually be given.
        QAccessibleInterface* field = QAccessible::queryAccessibleInterface(Widget(form->Edit2));
        QVERIFY(field != nullptr);
        bool labelled = false;
        for (const auto& [other, relation] : field->relations(QAccessible::Label))
            labelled = labelled || other->object() == Widget(form->Label2);
        QVERIFY(labelled);
        QCOMPARE(QAccessible::queryAccessibleInterface(Widget(form))->role(), QAccessible::Window);
    }

    // The window's icon is the drawing at every size it carries, from 16 to 256 pixels, and a
    // 32-pixel icon is drawn from the size that fills the screen's pixels at its scale.
    void windowIconIsTheDrawingAtEachSize() {
        QVERIFY(QTest::qWaitForWindowExposed(Widget(form)));  // the icon is set once a window is shown
        const QIcon icon = QApplication::windowIcon();
        const QList<QSize> sizes = icon.availableSizes();
        QVERIFY(sizes.contains(QSize(16, 16)) && sizes.contains(QSize(256, 256)));
        const QColor ground(0x00, 0x80, 0x80);  // the drawing's teal, left of its code boxes
        for (const QSize& size : sizes) {
            // A ratio of 1.0 is given explicitly, so the image has exactly the listed size
            // whatever the screen's scale.
            const QImage image = icon.pixmap(size, 1.0).toImage();
            QCOMPARE(image.size(), size);
            QCOMPARE(image.pixelColor(0, 0).alpha(), 0);  // outside the rounded corner
            // The sample point scales with the icon: column 1 at 16 pixels, column 20 at 256,
            // halfway down. The three channels together may differ by 24, and the pixel must be
            // fully opaque.
            const QColor seen = image.pixelColor(size.width() * 5 / 64, size.height() / 2);
            QVERIFY2(std::abs(seen.red() - ground.red()) + std::abs(seen.green() - ground.green()) +
                                 std::abs(seen.blue() - ground.blue()) <=
                             24 &&
                         seen.alpha() == 255,
                     qPrintable(QStringLiteral("%1 px: %2").arg(size.width()).arg(seen.name(QColor::HexArgb))));
        }
        // Without an explicit ratio the pixmap follows the application's: at scale 2 this is 64 by
        // 64 device pixels.
        const QPixmap shown = icon.pixmap(QSize(32, 32));
        QCOMPARE(shown.size(), QSize(32, 32) * qApp->devicePixelRatio());
    }

    // The icon's anti-aliased rim is the drawing's own, pixel by pixel: colours stored with their
    // alpha applied twice, or not at all, show there. Compared premultiplied, as the pixmap holds them.
    void windowIconRimIsTheDrawings() {
        QVERIFY(QTest::qWaitForWindowExposed(Widget(form)));
        const QIcon icon = QApplication::windowIcon();
        // Counts the pixels compared, so the test cannot pass by finding none in the range.
        int rim = 0;
        for (const QSize& size : icon.availableSizes()) {
            const QString drawingPath = QStringLiteral(BASE50_ICON_DRAWINGS "/icon-%1.png").arg(size.width());
            const QImage drawing = QImage(drawingPath).convertToFormat(QImage::Format_ARGB32_Premultiplied);
            QVERIFY2(!drawing.isNull(), qPrintable(drawingPath));
            const QImage shown = icon.pixmap(size, 1.0).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
            for (int y = 0; y < size.height(); ++y) {
                for (int x = 0; x < size.width(); ++x) {
                    const QRgb drawn = drawing.pixel(x, y);
                    // Only half-transparent pixels tell the mistakes apart. At alpha 128 a channel
                    // of 200 is held as 100; alpha applied twice would give 50, and not applied,
                    // 200. Near full opacity the three almost coincide.
                    if (qAlpha(drawn) < 64 || qAlpha(drawn) > 192) continue;
                    ++rim;
                    const QRgb seen = shown.pixel(x, y);
                    // The allowance of 4, over all four channels together, leaves room for
                    // rounding when formats are converted.
                    const int apart = std::abs(qRed(seen) - qRed(drawn)) + std::abs(qGreen(seen) - qGreen(drawn)) +
                                      std::abs(qBlue(seen) - qBlue(drawn)) + std::abs(qAlpha(seen) - qAlpha(drawn));
                    QVERIFY2(apart <= 4, qPrintable(QStringLiteral("%1 px at (%2, %3): %4, drawn %5")
                                                        .arg(size.width())
                                                        .arg(x)
                                                        .arg(y)
                                                        .arg(seen, 8, 16)
                                                        .arg(drawn, 8, 16)));
                }
            }
        }
        QVERIFY(rim > 0);
    }

    // Return and the keypad's Enter are different key codes, so both are pressed. 49 is the
    // largest single base-50 digit, which makes the code seven zeros and the last symbol.
    void enterPressesTheFocusedButton() {
        Widget(form->Edit1)->setText(QStringLiteral("49"));
        Widget(form->Button1)->setFocus();
        QTest::keyClick(Widget(form->Button1), Qt::Key_Return);
        QCOMPARE(Widget(form->Edit2)->text(), QStringLiteral("0000000}"));
        Widget(form->Button3)->setFocus();
        QTest::keyClick(Widget(form->Button3), Qt::Key_Enter);
        QCOMPARE(Widget(form->Edit1)->text(), QString());
    }

    // A single-line field keeps what comes before the first line break of a paste or a drop.
    void pastesAndDropsKeepTheFirstLine() {
        for (const TPasteCase& row : kPasteCases) {
            QLineEdit* field = Field(row.Field);
            QApplication::clipboard()->setText(QStringOf(row.Pasted));
            field->clear();
            field->setFocus();
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
            // QVERIFY2 with the row's name, because the cases share one loop and a plain
            // comparison would not say which one failed.
            QVERIFY2(field->text() == QStringOf(row.Expected), row.Name.data());
        }
        // Shift+Insert and a drop take the first line too.
        QApplication::clipboard()->setText(QStringLiteral("hz\r\nmore"));
        Widget(form->Edit2)->clear();
        Widget(form->Edit2)->setFocus();
        QTest::keyClick(Widget(form->Edit2), Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(Widget(form->Edit2)->text(), QStringLiteral("hz"));
        QMimeData dropped;
        dropped.setText(QStringLiteral("49\r\n50"));
        Widget(form->Edit1)->clear();
        // The enter event goes first, as in a real drag, so the field can accept the data before
        // the drop. Both events only point to dropped, which has to outlive them.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Widget(form->Edit1), &enter);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Widget(form->Edit1), &drop);
        QCOMPARE(Widget(form->Edit1)->text(), QStringLiteral("49"));
    }

    // Alt combinations are system keys and type nothing; Ctrl+H is backspace, byte 8.
    void altTypesNothingAndCtrlHDeletes() {
        for (QLineEdit* field : {Widget(form->Edit1), Widget(form->Edit2)}) {
            field->setText(QStringLiteral("12"));
            field->setFocus();
            // Puts the cursor at the end with nothing selected, so the Ctrl+H below removes just
            // the 2.
            field->end(false);
            QTest::keyClick(field, Qt::Key_6, Qt::AltModifier);
            QTest::keyClick(field, Qt::Key_H, Qt::AltModifier);
            QCOMPARE(field->text(), QStringLiteral("12"));
            // Built by hand so that the event carries the control character as its text.
            QKeyEvent ctrlH(QEvent::KeyPress, Qt::Key_H, Qt::ControlModifier, QStringLiteral("\b"));
            QApplication::sendEvent(field, &ctrlH);
            QCOMPARE(field->text(), QStringLiteral("1"));
        }
    }

    void spacePressesTheFocusedButton() {
        Widget(form->Button3)->setFocus();
        QTest::keyClick(Widget(form->Button3), Qt::Key_Space);
        QCOMPARE(Widget(form->Edit1)->text(), QString());
        QCOMPARE(Widget(form->Edit2)->text(), QString());
    }

    void typing_data() {
        QTest::addColumn<int>("row");
        // The table holds only the index, so the case type need not be known to Qt's meta-type
        // system. The std::string gives the name a terminator for newRow.
        for (int row = 0; row < int(std::size(kTypingCases)); ++row)
            QTest::newRow(std::string(kTypingCases[row].Name).c_str()) << row;
    }
    void typing() {
        QFETCH(int, row);
        const TTypingCase& typing = kTypingCases[row];
        QLineEdit* field = Field(typing.Field);
        field->clear();
        field->setFocus();
        Type(field, QStringOf(typing.Typed));
        QCOMPARE(field->text(), QStringOf(typing.Expected));
    }

    // An input method commits its text in one event without key presses, so the filter has to
    // cover this path separately. Here h comes out as H and 7 stays; the rest is dropped, capital
    // Z included.
    void inputMethodTextIsFilteredToo() {
        Widget(form->Edit2)->clear();
        Widget(form->Edit2)->setFocus();
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral(u"h7!äZ"));
        QApplication::sendEvent(Widget(form->Edit2), &commit);
        QCOMPARE(Widget(form->Edit2)->text(), QStringLiteral("H7"));
    }

    void enterInsertsAndClicksNothing() {
        Widget(form->Edit1)->setText(QStringLiteral("12"));
        Widget(form->Edit1)->setFocus();
        QTest::keyClick(Widget(form->Edit1), Qt::Key_Return);
        QTest::keyClick(Widget(form->Edit1), Qt::Key_Enter);
        QCOMPARE(Widget(form->Edit1)->text(), QStringLiteral("12"));
        // Still the start-up code. A stray click on the encode button would have replaced it with
        // the code for 12.
        QCOMPARE(Widget(form->Edit2)->text(), QStringLiteral("000000HZ"));
    }

    void editingKeysStillWork() {
        Widget(form->Edit2)->setFocus();
        // Position 8 is the end of the eight-character start-up code, so Backspace takes the Z.
        Widget(form->Edit2)->setCursorPosition(8);
        QTest::keyClick(Widget(form->Edit2), Qt::Key_Backspace);
        QCOMPARE(Widget(form->Edit2)->text(), QStringLiteral("000000H"));
        QTest::keyClick(Widget(form->Edit2), Qt::Key_Home);
        QTest::keyClick(Widget(form->Edit2), Qt::Key_Delete);
        QCOMPARE(Widget(form->Edit2)->text(), QStringLiteral("00000H"));
        // Takes back only the Delete; the Z removed by Backspace stays gone.
        QTest::keyClick(Widget(form->Edit2), Qt::Key_Z, Qt::ControlModifier);  // undo
        QCOMPARE(Widget(form->Edit2)->text(), QStringLiteral("000000H"));
    }

    // The filter works on typing, so a pasted letter stays in the number field. Encoding that text
    // gives the code for zero, with no error box.
    void pastingIsNotFiltered() {
        QApplication::clipboard()->setText(QStringLiteral("12a"));
        Widget(form->Edit1)->setFocus();
        QTest::keyClick(Widget(form->Edit1), Qt::Key_A, Qt::ControlModifier);  // select all
        QTest::keyClick(Widget(form->Edit1), Qt::Key_V, Qt::ControlModifier);  // paste
        QCOMPARE(Widget(form->Edit1)->text(), QStringLiteral("12a"));
        Click(Widget(form->Button1));
        QCOMPARE(Widget(form->Edit2)->text(), QStringLiteral("00000000"));
    }

    void buttons_data() {
        QTest::addColumn<int>("row");
        for (int row = 0; row < int(std::size(kButtonCases)); ++row)
            QTest::newRow(std::string(kButtonCases[row].Name).c_str()) << row;
    }
    void buttons() {
        QFETCH(int, row);
        const TButtonCase& press = kButtonCases[row];
        Widget(form->Edit1)->setText(QStringOf(press.Number));
        Widget(form->Edit2)->setText(QStringOf(press.Code));
        ErrorBoxSeen seen;
        // Armed for rows without an error box too; seen then keeps its defaults, which match the
        // empty text expected.
        CloseNextErrorBox(seen);
        Click(ButtonFor(press.Press));
        QCOMPARE(seen.shown, !press.ErrorBox.empty());
        QCOMPARE(seen.text, QStringOf(press.ErrorBox));
        QCOMPARE(Widget(form->Edit1)->text(), QStringOf(press.NumberAfter));
        QCOMPARE(Widget(form->Edit2)->text(), QStringOf(press.CodeAfter));
    }

    // 123456789 has the base-50 digits 19, 37, 32, 35, 39, shown as J, @, W, Z, œ after three
    // zeros. The number field is cleared before decoding, so the result can come only from the
    // code.
    void roundTripThroughBothButtons() {
        Widget(form->Edit1)->clear();
        Widget(form->Edit1)->setFocus();
        QTest::keyClicks(Widget(form->Edit1), QStringLiteral("123456789"));
        Click(Widget(form->Button1));
        QCOMPARE(Widget(form->Edit2)->text(), QStringLiteral(u"000J@WZœ"));
        Widget(form->Edit1)->clear();
        Click(Widget(form->Button2));
        QCOMPARE(Widget(form->Edit1)->text(), QStringLiteral("123456789"));
    }

    void overflowShowsTheErrorBoxAndKeepsBothFields() {
        // 310 nines are about 1e310, beyond the largest double, about 1.8e308.
        const QString nines(310, QLatin1Char('9'));
        Widget(form->Edit1)->setText(nines);
        Widget(form->Edit2)->setText(QStringLiteral("KEEP"));
        ErrorBoxSeen seen;
        CloseNextErrorBox(seen);
        Click(Widget(form->Button1));
        QVERIFY(seen.shown);
        QCOMPARE(seen.title, QStringLiteral("window_test"));
        QCOMPARE(seen.text, QStringLiteral("Floating point overflow."));
        QCOMPARE(seen.icon, QMessageBox::Critical);
        QCOMPARE(seen.buttons, 1);
        QVERIFY(seen.okButton);
        QCOMPARE(seen.copied, QStringLiteral("Floating point overflow."));
        QCOMPARE(Widget(form->Edit1)->text(), nines);
        QCOMPARE(Widget(form->Edit2)->text(), QStringLiteral("KEEP"));

        // The window works on afterwards.
        Widget(form->Edit1)->setText(QStringLiteral("885"));
        // 885 is 17 * 50 + 35, and those digits are H and Z.
        Click(Widget(form->Button1));
        QCOMPARE(Widget(form->Edit2)->text(), QStringLiteral("000000HZ"));
    }

    // A megabyte pasted into a field converts to its result or the error box, and both fields
    // keep every character.
    void bigAndOddInput_data() {
        constexpr qsizetype kMegabyte = 1 << 20;
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("encode");
        QTest::addColumn<QString>("result");  // empty: the overflow box
        // Three short of a megabyte, leaving room for the three characters that the rows below
        // append.
        const QString zeros(kMegabyte - 3, QLatin1Char('0'));
        QString arbitrary;
        // 7919 shares no factor with 0x160, so the text steps through all 352 characters from
        // U+0020 to U+017F: first U+0020, then U+00CF. None is a carriage return or line feed,
        // which would cut the paste short.
        for (qsizetype i = 0; i < kMegabyte; ++i)
            arbitrary += QChar(char16_t(0x20 + (i * 7919) % 0x160));  // Latin, in and out of the code page
        const QString outsideCodePage = QString(kMegabyte / 2, QChar(u'\u6C49')) + QStringLiteral(u"\U0001F600");
        QTest::newRow("digits") << QString(kMegabyte, QLatin1Char('1')) << QString() << true << QString();
        // Leading zeros add nothing to the value, so length alone must not cause an overflow. The
        // row above, with as many ones, does overflow.
        QTest::newRow("zeros then 885") << zeros + QStringLiteral("885") << QString() << true
                                        << QStringLiteral("000000HZ");
        QTest::newRow("zeros then a letter")
            << zeros + QStringLiteral("88x") << QString() << true << QStringLiteral("00000000");
        QTest::newRow("symbols") << QString() << QString(kMegabyte, QLatin1Char('Z')) << false << QString();
        QTest::newRow("zeros then HZ") << QString() << zeros + QStringLiteral("0HZ") << false << QStringLiteral("885");
        QTest::newRow("arbitrary to code") << arbitrary << QString() << true << QStringLiteral("00000000");
        // Text that is not a code decodes to -1, while text that is not a number encodes as zero.
        QTest::newRow("arbitrary to number") << QString() << arbitrary << false << QStringLiteral("-1");
        QTest::newRow("outside the code page to code")
            << outsideCodePage << QString() << true << QStringLiteral("00000000");
        QTest::newRow("outside the code page to number")
            << QString() << outsideCodePage << false << QStringLiteral("-1");
    }
    void bigAndOddInput() {
        QFETCH(QString, number);
        QFETCH(QString, code);
        QFETCH(bool, encode);
        QFETCH(QString, result);
        // Pasted, as a person would bring such text in.
        QApplication::clipboard()->setText(number);
        // Selecting all makes the paste replace the start-up text, including in rows where the
        // pasted text is empty.
        Widget(form->Edit1)->selectAll();
        Widget(form->Edit1)->paste();
        QApplication::clipboard()->setText(code);
        Widget(form->Edit2)->selectAll();
        Widget(form->Edit2)->paste();
        // Checked before converting, so that a paste which loses characters is not mistaken for a
        // conversion error.
        QCOMPARE(Widget(form->Edit1)->text(), number);
        QCOMPARE(Widget(form->Edit2)->text(), code);
        ErrorBoxSeen seen;
        CloseNextErrorBox(seen);
        Click(encode ? Widget(form->Button1) : Widget(form->Button2));
        // An empty result in the table means the overflow box is expected, so it serves as the
        // flag as well.
        QCOMPARE(seen.shown, result.isEmpty());
        if (result.isEmpty()) {
            QCOMPARE(seen.text, QStringLiteral("Floating point overflow."));
            QCOMPARE(Widget(form->Edit1)->text(), number);
            QCOMPARE(Widget(form->Edit2)->text(), code);
        } else {
            QCOMPARE(encode ? Widget(form->Edit2)->text() : Widget(form->Edit1)->text(), result);
            // The field that was converted from must come through unchanged.
            QCOMPARE(encode ? Widget(form->Edit1)->text() : Widget(form->Edit2)->text(), encode ? number : code);
        }
    }

    void renderedWindowShowsTealAndYellow() {
        const QImage image = Widget(form)->grab().toImage();
        const qreal scale = image.devicePixelRatio();
        // Takes logical coordinates and finds the matching device pixel, so the points hold at any
        // display scale.
        const auto at = [&](int x, int y) { return image.pixelColor(qRound(x * scale), qRound(y * scale)); };
        const QColor teal = QColorOf(kForm1Color);
        QCOMPARE(at(2, 2), teal);
        QCOMPARE(at(110, 100), teal);  // between the encode button and the clear button
        QCOMPARE(at(kForm1ClientWidth - 2, kForm1ClientHeight - 2), teal);
        auto yellowPixelsIn = [&](const QRect& area) {
            int count = 0;
            const QRect pixels(area.topLeft() * scale, area.size() * scale);
            // bottom() and right() are the last row and column inside the rectangle, hence <= in
            // both loops.
            for (int y = pixels.top(); y <= pixels.bottom(); ++y)
                for (int x = pixels.left(); x <= pixels.right(); ++x)
                    if (image.pixelColor(x, y) == QColorOf(*kCaptionFont.Color)) ++count;
            return count;
        };
        // Counts exact matches only, so anti-aliased edges are left out and more than 10 must be
        // solid caption colour.
        QVERIFY(yellowPixelsIn(Widget(form->Label1)->geometry()) > 10);
        QVERIFY(yellowPixelsIn(Widget(form->Label2)->geometry()) > 10);
        // No caption colour may appear from 30 pixels down, so a caption drawn too low or a second
        // copy of it fails here.
        QCOMPARE(yellowPixelsIn(QRect(0, 30, kForm1ClientWidth, kForm1ClientHeight - 30)), 0);
    }

    // The project's one version, and the desktop entry the window belongs to.
    void applicationIdentity() {
        QCOMPARE(QApplication::applicationVersion(), QString::fromUtf8(base50_version()));
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral(BASE50_APP_ID));
    }

    // Decodes each single byte through the window's own conversion and compares it with the
    // character the library lists, which keeps the two tables in step.
    void windows1252WideSymbolsShowAsTheLibraryNamesThem() {
        for (const base50_internal::WideSymbol& symbol : base50_internal::kWideSymbols)
            QCOMPARE(ToQString(std::string(1, symbol.byte)), QString::fromUcs4(&symbol.character, 1));
    }
};

int main(int argc, char** argv) {
    // The application object comes first, because fonts and widgets need one. The font is
    // registered before the tests create forms, so the font and ink checks find it. qExec's result
    // becomes the exit code, 0 when no test failed.
    QtApplication app(argc, argv);
    RegisterFormFont();
    WindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "window_test.moc"
