// SPDX-License-Identifier: MIT
// The window on the page: its five handlers, the keystroke filters on what is typed, and the
// error box. build-web.sh puts this after base50.js, in the same module.

const byId = (id) => document.getElementById(id);
const Button1 = byId("Button1");
const Button2 = byId("Button2");
const Button3 = byId("Button3");
const Edit1 = byId("Edit1");
const Edit2 = byId("Edit2");
const errorBox = byId("ErrorBox");

// The page's own modal error box; the focus goes back where it was when it closes.
function showError(message) {
  const returnTo = document.activeElement;
  byId("ErrorText").textContent = message;
  errorBox.addEventListener("close", () => returnTo?.focus(), { once: true });
  errorBox.showModal();
}

// Anything a handler throws ends in the error box, and the fields stay as they were.
function runHandler(handler) {
  try {
    handler();
  } catch (error) {
    showError(error instanceof Error ? error.message : String(error));
  }
}

function Button1Click() {
  Edit2.value = convertField(Direction.encode, Edit1.value, MessageForm.errorBox);
}

function Button2Click() {
  Edit1.value = convertField(Direction.decode, Edit2.value, MessageForm.errorBox);
}

function Button3Click() {
  Edit1.value = "";
  Edit2.value = "";
}

function insertAtSelection(edit, text) {
  edit.setRangeText(text, edit.selectionStart, edit.selectionEnd, "end");
}

// Each typed character passes the field's rule; what the rule gives is inserted.
function filtered(text, field) {
  let accepted = "";
  for (const character of text) accepted += filterKey(field, character);
  return accepted;
}

// The first line of a paste or drop is inserted as it is: only typing is filtered.
const firstLine = (text) => text.split(/[\r\n]/, 1)[0];

function filterInput(edit, field, event) {
  const text = event.data ?? event.dataTransfer?.getData("text/plain") ?? "";
  switch (event.inputType) {
    case "insertText":
    case "insertReplacementText":
      event.preventDefault();
      insertAtSelection(edit, filtered(text, field));
      break;
    case "insertFromPaste":
    case "insertFromDrop":
    case "insertFromYank":
      event.preventDefault();
      if (event.inputType === "insertFromDrop") edit.focus();
      insertAtSelection(edit, firstLine(text));
      break;
  }
}

// An input method's text cannot be held back while it is composed: once it is committed, the
// field goes back to what it was and the committed text is inserted filtered.
function filterComposition(edit, field) {
  let before = null;
  edit.addEventListener("compositionstart", () => {
    before = { value: edit.value, start: edit.selectionStart, end: edit.selectionEnd };
  });
  edit.addEventListener("compositionend", (event) => {
    if (before === null) return;
    edit.value = before.value;
    edit.setSelectionRange(before.start, before.end);
    insertAtSelection(edit, filtered(event.data ?? "", field));
    before = null;
  });
}

for (const [edit, field] of [[Edit1, Field.number], [Edit2, Field.code]]) {
  edit.addEventListener("beforeinput", (event) => runHandler(() => filterInput(edit, field, event)));
  filterComposition(edit, field);
}
Button1.addEventListener("click", () => runHandler(Button1Click));
Button2.addEventListener("click", () => runHandler(Button2Click));
Button3.addEventListener("click", () => runHandler(Button3Click));
byId("ErrorOk").addEventListener("click", () => errorBox.close());
document.documentElement.dataset.ready = "";
