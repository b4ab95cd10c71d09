// SPDX-License-Identifier: MIT
// The component layer on Qt Widgets: the widgets, typed keys and pastes as Qt delivers them,
// click dispatch, and how fonts, colours, the focus chain and centring are shown.
#include "VclQt.h"

#include <QAccessibleWidget>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QScreen>

#include <limits>

#include "ApplicationRules.h"
#include "VclNative.h"
#include "text_encoding.hpp"

using base50_internal::FromWindows1252;
using base50_internal::ToWindows1252;

namespace {

constexpr char kBackspace = 8;

// The stored face, MS Sans Serif, is a bitmap face with regular strikes only, so it can draw
// neither bold nor any scale but 1; Liberation Sans (Debian's fonts-liberation2) is an outline
// face with a true bold of two-pixel stems at 13 pixels. It is narrower than MS Sans Serif,
// so it is widened by a tenth: the captions then fill the label boxes stored for them.
constexpr const char* kFontFolder = "/usr/share/fonts/truetype/liberation2/";
constexpr const char* kFontFiles[] = {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf"};
constexpr const char* kFontFamily = "Liberation Sans";
constexpr int kFontStretch = 110;

QFont ToQFont(const TFont& font) {
    QFont qfont(QString::fromLatin1(kFontFamily));
    qfont.setStyleHint(QFont::SansSerif);
    qfont.setPixelSize(font.Height);
    qfont.setBold(font.Bold);
    qfont.setStretch(kFontStretch);
    return qfont;
}

void SetPaletteColour(QWidget& widget, QPalette::ColorRole role, TColor colour) {
    QPalette palette = widget.palette();
    palette.setColor(role, QColor(colour.Red, colour.Green, colour.Blue));
    widget.setPalette(palette);
}

// Editing shortcuts act on the field as in any text field; they insert no typed character.
bool IsEditingShortcut(QKeyEvent* event) {
    static constexpr QKeySequence::StandardKey kShortcuts[] = {
        QKeySequence::Copy,
        QKeySequence::Cut,
        QKeySequence::Paste,
        QKeySequence::Undo,
        QKeySequence::Redo,
        QKeySequence::SelectAll,
        QKeySequence::Delete,
        QKeySequence::DeleteStartOfWord,
        QKeySequence::DeleteEndOfWord,
        QKeySequence::DeleteEndOfLine,
        QKeySequence::Deselect,
    };
    for (const auto shortcut : kShortcuts)
        if (event->matches(shortcut)) return true;
    return false;
}

std::u16string_view View(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

QString QStringOf(std::u16string_view text) {
    return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

QString FirstLineOf(const QString& text) { return QStringOf(FirstLine(View(text))); }

class QtEdit : public QLineEdit {
public:
    QtEdit(TEdit& edit, QWidget* parent) : QLineEdit(parent), edit_(edit) {
        // No length limit short of the toolkit's largest.
        setMaxLength(std::numeric_limits<int>::max());
    }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    // A single-line field keeps what comes before the first line break of a paste or drop.
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QString FilterTyped(const QString& typed);
    void PasteFirstLine(QClipboard::Mode mode);

    TEdit& edit_;
};

QString QtEdit::FilterTyped(const QString& typed) { return QStringOf(KeysTyped(edit_, View(typed))); }

// Typed keys are filtered here, one by one, and not with a QValidator: a validator would also
// judge pasted text, which reaches the field unfiltered.
void QtEdit::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        PasteFirstLine(QClipboard::Clipboard);
        event->accept();
        return;
    }
    const QString typed = event->text();
    const bool characterKey = !typed.isEmpty() && event->key() != Qt::Key_Delete && !IsEditingShortcut(event);
    if (!characterKey) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (event->modifiers() & Qt::AltModifier) {  // Alt combinations are the window's system keys
        event->ignore();
        return;
    }
    const QString accepted = FilterTyped(typed);
    if (accepted == QString(QChar(kBackspace))) {
        backspace();  // Backspace, and Ctrl+H, which types the same character
        event->accept();
    } else if (!accepted.isEmpty()) {
        insert(accepted);
        event->accept();
    } else {
        event->accept();  // dropped: nothing inserted, and Enter reaches no default button
    }
}

void QtEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (event->commitString().isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(FilterTyped(event->commitString()), event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&filtered);
    event->accept();
}

void QtEdit::PasteFirstLine(QClipboard::Mode mode) {
    if (isReadOnly()) return;
    insert(FirstLineOf(QGuiApplication::clipboard()->text(mode)));
}

void QtEdit::mouseReleaseEvent(QMouseEvent* event) {
    // The middle button pastes the selection, as X11 does, and a single line of it too.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        setCursorPosition(cursorPositionAt(event->position().toPoint()));
        PasteFirstLine(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void QtEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (QAction* action : menu->actions()) {
        if (action->objectName() != QStringLiteral("edit-paste")) continue;
        action->disconnect();
        connect(action, &QAction::triggered, this, [this] { PasteFirstLine(QClipboard::Clipboard); });
    }
    menu->popup(event->globalPos());
}

void QtEdit::dropEvent(QDropEvent* event) {
    QMimeData firstLine;
    firstLine.setText(FirstLineOf(event->mimeData()->text()));
    QDropEvent cut(event->position(), event->possibleActions(), &firstLine, event->buttons(), event->modifiers());
    cut.setDropAction(event->dropAction());
    QLineEdit::dropEvent(&cut);
    event->setDropAction(cut.dropAction());
    event->setAccepted(cut.isAccepted());
}

class QtButton : public QPushButton {
public:
    QtButton(TButton& button, QWidget* parent) : QPushButton(parent), button_(button) {
        setAutoDefault(false);
        setDefault(false);
        connect(this, &QPushButton::clicked, this, [this] { button_.Click(); });
    }

protected:
    // The focused button takes the default role while it has the focus, so Enter presses it.
    void keyPressEvent(QKeyEvent* event) override {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
            click();
            event->accept();
            return;
        }
        QPushButton::keyPressEvent(event);
    }

private:
    TButton& button_;
};

class QtForm : public QWidget {
public:
    QtForm() {
        static const bool installed = (QAccessible::installFactory(FormAccessible), true);
        (void)installed;
    }

private:
    // A form is a window to assistive technology, not a filler pane.
    static QAccessibleInterface* FormAccessible(const QString&, QObject* object) {
        auto* form = dynamic_cast<QtForm*>(object);
        return form != nullptr ? new QAccessibleWidget(form, QAccessible::Window) : nullptr;
    }
};

TNativePtr NativeOf(QWidget* widget) { return TNativePtr(new TControl::TNative{widget}); }

void CenterOnScreen(QWidget& window) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}

// Centres the window again once a window manager has framed it: the frame is known only after
// the window is shown, and centring before that leaves the framed window off centre.
class RecentreWhenFramed : public QObject {
public:
    explicit RecentreWhenFramed(QWidget& window) : QObject(&window), window_(window) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        const bool moved = event->type() == QEvent::Move || event->type() == QEvent::Resize;
        const QSize frame = window_.frameGeometry().size();
        if (moved && frame != window_.size() && frame != centredFrame_) {
            centredFrame_ = frame;
            CenterOnScreen(window_);
        }
        return false;
    }

private:
    QWidget& window_;
    QSize centredFrame_;
};

}  // namespace

QString ToQString(std::string_view bytes) { return QStringOf(FromWindows1252(bytes)); }

std::string ToWindows1252(const QString& text) { return ToWindows1252(View(text)); }

QWidget* Widget(const TControl* control) { return control->Native().widget; }
QLineEdit* Widget(const TEdit* edit) { return static_cast<QLineEdit*>(edit->Native().widget); }
QPushButton* Widget(const TButton* button) { return static_cast<QPushButton*>(button->Native().widget); }
QLabel* Widget(const TLabel* label) { return static_cast<QLabel*>(label->Native().widget); }

void TControl::TNativeDeleter::operator()(TNative* native) const {
    delete native->widget;
    delete native;
}

TNativePtr CreateNative(TForm&) { return NativeOf(new QtForm); }
TNativePtr CreateNative(TEdit& edit) { return NativeOf(new QtEdit(edit, Widget(edit.Owner()))); }
TNativePtr CreateNative(TButton& button) { return NativeOf(new QtButton(button, Widget(button.Owner()))); }
TNativePtr CreateNative(TLabel& label) { return NativeOf(new QLabel(Widget(label.Owner()))); }

void ShowName(TControl& control) { Widget(&control)->setObjectName(QString::fromStdString(control.Name())); }

void ShowBounds(TControl& control) {
    const TBounds& bounds = control.Bounds();
    Widget(&control)->setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
}

void ShowFont(TControl& control) {
    const TFont* font = control.Font();
    if (font == nullptr) return;
    Widget(&control)->setFont(ToQFont(*font));
    if (font->Color) SetPaletteColour(*Widget(&control), QPalette::WindowText, *font->Color);
}

// Qt walks a focus chain: it is rebuilt from the tab order.
void ShowTabOrder(TForm& form) {
    QWidget* previous = nullptr;
    for (const TControl* control : ControlsInTabOrder(form)) {
        const auto* field = dynamic_cast<const TWinControl*>(control);
        if (field == nullptr || field->TabOrder() < 0) continue;
        if (previous != nullptr) QWidget::setTabOrder(previous, Widget(field));
        previous = Widget(field);
    }
}

void ShowFocus(TWinControl& control) { Widget(&control)->setFocus(); }

void ShowFocusControl(TLabel& label) {
    QWidget* field = Widget(label.FocusControl());
    Widget(&label)->setBuddy(field);  // a screen reader reads the caption as the field's label
    field->setAccessibleName(ToQString(label.Caption()));
}

void ShowAlignment(TLabel& label) {
    Widget(&label)->setAlignment((label.Alignment() == taCenter ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
}

void ShowClientSize(TForm& form) { Widget(&form)->resize(form.Bounds().Width, form.Bounds().Height); }

void ShowColor(TForm& form) {
    Widget(&form)->setAutoFillBackground(true);
    SetPaletteColour(*Widget(&form), QPalette::Window, *form.Color());
}

void ShowForm(TForm& form) {
    if (form.Position() == poScreenCenter) {
        CenterOnScreen(*Widget(&form));
        Widget(&form)->installEventFilter(new RecentreWhenFramed(*Widget(&form)));
    }
    Widget(&form)->show();
}

std::u16string NativeText(const TEdit& edit) {
    const QString text = Widget(&edit)->text();  // the view below must not outlive it
    return std::u16string(View(text));
}

void SetNativeText(TEdit& edit, std::u16string_view text) { Widget(&edit)->setText(QStringOf(text)); }

void SetNativeCaption(TButton& button, std::u16string_view caption) {
    Widget(&button)->setText(QStringOf(caption));
    Widget(&button)->setAccessibleName(QStringOf(caption));
}

void SetNativeCaption(TLabel& label, std::u16string_view caption) { Widget(&label)->setText(QStringOf(caption)); }

void SetNativeCaption(TForm& form, std::u16string_view caption) { Widget(&form)->setWindowTitle(QStringOf(caption)); }

void RegisterFormFont() {
    // Where fontconfig already lists the face its files are left alone: registering them again
    // would have Qt read both files a second time at every start.
    if (QFontDatabase::families().contains(QString::fromLatin1(kFontFamily))) return;
    for (const char* file : kFontFiles) {
        const QString path = QString::fromLatin1(kFontFolder) + QString::fromLatin1(file);
        if (QFile::exists(path)) QFontDatabase::addApplicationFont(path);
    }
}
