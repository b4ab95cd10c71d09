// SPDX-License-Identifier: MIT
// Key filtering, click dispatch and the exception guard of the component layer.
#include "Vcl.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <limits>

#include "Application.h"
#include "Windows1252.h"

namespace {

constexpr char kBackspace = 8;

// Editing shortcuts act on the field as in any text field; they insert no typed character.
bool IsEditingShortcut(QKeyEvent* event) {
    static constexpr QKeySequence::StandardKey kShortcuts[] = {
        QKeySequence::Copy,      QKeySequence::Cut,       QKeySequence::Paste,   QKeySequence::Undo,
        QKeySequence::Redo,      QKeySequence::SelectAll, QKeySequence::Delete,  QKeySequence::DeleteStartOfWord,
        QKeySequence::DeleteEndOfWord, QKeySequence::DeleteEndOfLine, QKeySequence::Deselect,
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

void TEdit::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    const bool characterKey = !typed.isEmpty() && event->key() != Qt::Key_Delete && !IsEditingShortcut(event);
    if (!characterKey) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString accepted = FilterTyped(typed);
    if (accepted == QString(QChar(kBackspace))) {
        QLineEdit::keyPressEvent(event);  // the field deletes as usual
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
    filtered.setCommitString(FilterTyped(event->commitString()), event->replacementStart(),
                             event->replacementLength());
    QLineEdit::inputMethodEvent(&filtered);
    event->accept();
}

TButton::TButton(QWidget* parent) : QPushButton(parent) {
    setAutoDefault(false);
    setDefault(false);
    connect(this, &QPushButton::clicked, this, [this] {
        if (OnClick) RunHandler([this] { OnClick(this); });
    });
}

TLabel::TLabel(QWidget* parent) : QLabel(parent) {}

TForm::TForm(QWidget* parent) : QWidget(parent) {}

void RunHandler(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        TApplication::HandleException(error.what());
    } catch (...) {
        TApplication::HandleException("Unknown error");
    }
}
