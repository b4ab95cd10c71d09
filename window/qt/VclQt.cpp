// SPDX-License-Identifier: MIT
// The component layer on Qt Widgets: key filtering, pastes, click dispatch, fonts, colours,
// tab order and centring, and the exception guard.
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

#include <algorithm>
#include <base50/text_encoding.hpp>
#include <limits>

#include "Application.h"

using base50::FromWindows1252;
using base50::ToWindows1252;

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

QString FirstLineOf(const QString& text) {
    const std::u16string_view line = FirstLine(View(text));
    return QString(reinterpret_cast<const QChar*>(line.data()), static_cast<qsizetype>(line.size()));
}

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

QString QtEdit::FilterTyped(const QString& typed) {
    std::string accepted;
    for (const QChar character : typed) {
        char key = ToWindows1252(character.unicode());
        if (key != '\0' && edit_.OnKeyPress) RunHandler([&] { edit_.OnKeyPress(&edit_, key); });
        if (key != '\0') accepted += key;
    }
    return ToQString(accepted);
}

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
        connect(this, &QPushButton::clicked, this, [this] {
            if (button_.OnClick) RunHandler([this] { button_.OnClick(&button_); });
        });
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

std::unique_ptr<TControl::TNative> NativeOf(QWidget* widget, TForm* owner) {
    return std::make_unique<TControl::TNative>(TControl::TNative{widget, owner});
}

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

QString ToQString(std::string_view bytes) {
    const std::u16string text = FromWindows1252(bytes);
    return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

std::string ToWindows1252(const QString& text) { return ToWindows1252(View(text)); }

QWidget* Widget(const TControl* control) { return control->Native().widget; }
QLineEdit* Widget(const TEdit* edit) { return static_cast<QLineEdit*>(edit->Native().widget); }
QPushButton* Widget(const TButton* button) { return static_cast<QPushButton*>(button->Native().widget); }
QLabel* Widget(const TLabel* label) { return static_cast<QLabel*>(label->Native().widget); }

TControl::TControl(TForm* Owner, std::unique_ptr<TNative> Native) : native_(std::move(Native)) {
    if (Owner != nullptr) Owner->controls_.emplace_back(this);
}

TControl::~TControl() { delete native_->widget; }

void TControl::SetName(const std::string& Name) { native_->widget->setObjectName(QString::fromStdString(Name)); }

void TControl::SetBounds(int Left, int Top, int Width, int Height) {
    native_->widget->setGeometry(Left, Top, Width, Height);
}

void TControl::SetFont(const TFont& Font) {
    native_->widget->setFont(ToQFont(Font));
    if (Font.Color) SetPaletteColour(*native_->widget, QPalette::WindowText, *Font.Color);
}

// Qt walks a focus chain: it is rebuilt from the tab orders of the form's controls.
void TWinControl::SetTabOrder(int TabOrder) {
    Native().tabOrder = TabOrder;
    if (Native().owner == nullptr) return;
    std::vector<const TControl*> ordered;
    for (const auto& control : Native().owner->Controls())
        if (control->Native().tabOrder >= 0) ordered.push_back(control.get());
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const TControl* a, const TControl* b) { return a->Native().tabOrder < b->Native().tabOrder; });
    for (std::size_t index = 1; index < ordered.size(); ++index)
        QWidget::setTabOrder(Widget(ordered[index - 1]), Widget(ordered[index]));
}

void TWinControl::SetFocus() { Native().widget->setFocus(); }

TEdit::TEdit(TForm* Owner) : TWinControl(Owner, NativeOf(new QtEdit(*this, Widget(Owner)), Owner)) {}

std::string TEdit::Text() const { return ToWindows1252(Widget(this)->text()); }

void TEdit::SetText(std::string_view Text) { Widget(this)->setText(ToQString(Text)); }

TButton::TButton(TForm* Owner) : TWinControl(Owner, NativeOf(new QtButton(*this, Widget(Owner)), Owner)) {}

void TButton::SetCaption(std::string_view Caption) {
    Widget(this)->setText(ToQString(Caption));
    Widget(this)->setAccessibleName(ToQString(Caption));
}

TLabel::TLabel(TForm* Owner) : TControl(Owner, NativeOf(new QLabel(Widget(Owner)), Owner)) {}

void TLabel::SetCaption(std::string_view Caption) { Widget(this)->setText(ToQString(Caption)); }

void TLabel::SetAlignment(TAlignment Alignment) {
    Widget(this)->setAlignment((Alignment == taCenter ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
}

void TLabel::SetFocusControl(TWinControl* Control) {
    Widget(this)->setBuddy(Widget(Control));  // a screen reader reads the caption as the field's label
    Widget(Control)->setAccessibleName(Widget(this)->text());
}

TForm::TForm() : TWinControl(nullptr, NativeOf(new QtForm, nullptr)) {}

void TForm::SetCaption(std::string_view Caption) { Widget(this)->setWindowTitle(ToQString(Caption)); }

void TForm::SetClientSize(int Width, int Height) { Widget(this)->resize(Width, Height); }

void TForm::SetColor(TColor Color) {
    Widget(this)->setAutoFillBackground(true);
    SetPaletteColour(*Widget(this), QPalette::Window, Color);
}

void TForm::SetPosition(TPosition Position) {
    if (Position != poScreenCenter) return;
    CenterOnScreen(*Widget(this));
    Widget(this)->installEventFilter(new RecentreWhenFramed(*Widget(this)));
}

void TForm::Show() { Widget(this)->show(); }

void RunHandler(const std::function<void()>& Handler) {
    try {
        Handler();
    } catch (...) {
        TApplication::ShowCurrentException();
    }
}

void RegisterFormFont() {
    for (const char* file : kFontFiles) {
        const QString path = QString::fromLatin1(kFontFolder) + QString::fromLatin1(file);
        if (QFile::exists(path)) QFontDatabase::addApplicationFont(path);
    }
}
