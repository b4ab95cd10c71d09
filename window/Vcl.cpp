// SPDX-License-Identifier: MIT
// Key filtering, click dispatch and the exception guard of the component layer.
#include "Vcl.h"

#include <QAccessibleWidget>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>

#include <algorithm>
#include <limits>

#include "Application.h"
#include "Windows1252.h"

namespace {

constexpr char kBackspace = 8;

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

}  // namespace

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
    // No length limit short of the toolkit's largest.
    setMaxLength(std::numeric_limits<int>::max());
}

QString TEdit::FilterTyped(const QString& typed) {
    std::string accepted;
    for (const QChar character : typed) {
        char key = ToWindows1252(character);
        if (key != '\0' && OnKeyPress) RunHandler([&] { OnKeyPress(this, key); });
        if (key != '\0') accepted += key;
    }
    return FromWindows1252(accepted);
}

// Typed keys are filtered here, one by one, and not with a QValidator: a validator would also
// judge pasted text, which reaches the field unfiltered.
void TEdit::keyPressEvent(QKeyEvent* event) {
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
    if (event->modifiers() & Qt::AltModifier) {  // system keys, as on the desktop the program comes from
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

void TEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (event->commitString().isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(FilterTyped(event->commitString()), event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&filtered);
    event->accept();
}

QString FirstLine(const QString& text) {
    const auto end = std::find_if(text.begin(), text.end(), [](QChar c) { return c == u'\n' || c == u'\r'; });
    return text.left(end - text.begin());
}

void TEdit::PasteFirstLine(QClipboard::Mode mode) {
    if (isReadOnly()) return;
    insert(FirstLine(QGuiApplication::clipboard()->text(mode)));
}

void TEdit::mouseReleaseEvent(QMouseEvent* event) {
    // The middle button pastes the selection, as X11 does, and a single line of it too.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        setCursorPosition(cursorPositionAt(event->position().toPoint()));
        PasteFirstLine(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (QAction* action : menu->actions()) {
        if (action->objectName() != QStringLiteral("edit-paste")) continue;
        action->disconnect();
        connect(action, &QAction::triggered, this, [this] { PasteFirstLine(QClipboard::Clipboard); });
    }
    menu->popup(event->globalPos());
}

void TEdit::dropEvent(QDropEvent* event) {
    QMimeData firstLine;
    firstLine.setText(FirstLine(event->mimeData()->text()));
    QDropEvent cut(event->position(), event->possibleActions(), &firstLine, event->buttons(), event->modifiers());
    cut.setDropAction(event->dropAction());
    QLineEdit::dropEvent(&cut);
    event->setDropAction(cut.dropAction());
    event->setAccepted(cut.isAccepted());
}

TButton::TButton(QWidget* parent) : QPushButton(parent) {
    setAutoDefault(false);
    setDefault(false);
    connect(this, &QPushButton::clicked, this, [this] {
        if (OnClick) RunHandler([this] { OnClick(this); });
    });
}

// The focused button takes the default role while it has the focus, so Enter presses it.
void TButton::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
        click();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

TLabel::TLabel(QWidget* parent) : QLabel(parent) {}

namespace {

// A form is a window to assistive technology, not a filler pane.
QAccessibleInterface* FormAccessible(const QString&, QObject* object) {
    auto* form = dynamic_cast<TForm*>(object);
    return form != nullptr ? new QAccessibleWidget(form, QAccessible::Window) : nullptr;
}

}  // namespace

TForm::TForm(QWidget* parent) : QWidget(parent) {
    static const bool installed = (QAccessible::installFactory(FormAccessible), true);
    (void)installed;
}

void RunHandler(const std::function<void()>& handler) {
    try {
        handler();
    } catch (...) {
        TApplication::ShowCurrentException();
    }
}
