// SPDX-License-Identifier: MIT
// The window on the page: the desktop window's five handlers, and what the browser needs around
// them: the keystroke filter on what is typed, and the error box. Importing it does nothing;
// startPage wires a page. The build bundles it, and the package it imports, into the page's one
// script, which starts it.
import { decodeCodeText, encodeNumberText, filterCodeKey, filterNumberKey } from "base50";

/**
 * The page's element of that id and type.
 * @template {HTMLElement} T
 * @param {Document} page
 * @param {string} id
 * @param {{ new (): T }} type
 * @returns {T}
 */
function byId(page, id, type) {
  const element = page.getElementById(id);
  if (!(element instanceof type)) throw new Error(`the page has no ${type.name} #${id}`);
  return element;
}

// The page's own modal error box, as the desktop's: the message with "." appended when its last
// character sorts after "."; the focus goes back where it was when it closes.
/**
 * @param {{ box: HTMLDialogElement, text: HTMLElement }} errorBox
 * @param {string} message
 */
function showError(errorBox, message) {
  const returnTo = errorBox.box.ownerDocument.activeElement;
  errorBox.text.textContent = message.slice(-1) > "." ? `${message}.` : message;
  errorBox.box.addEventListener("close", () => returnTo instanceof HTMLElement && returnTo.focus(), { once: true });
  errorBox.box.showModal();
}

// Anything a handler throws ends in the error box, and the fields stay as they were.
/**
 * @param {{ box: HTMLDialogElement, text: HTMLElement }} errorBox
 * @param {() => void} handler
 */
function runHandler(errorBox, handler) {
  try {
    handler();
  } catch (error) {
    showError(errorBox, error instanceof Error ? error.message : String(error));
  }
}

/**
 * @param {HTMLInputElement} edit
 * @param {string} text
 */
function insertAtSelection(edit, text) {
  // A text field always has a selection; null is for the input types that have none.
  edit.setRangeText(text, edit.selectionStart ?? 0, edit.selectionEnd ?? 0, "end");
}

// Each typed character passes the field's KeyPress handler; what it gives is inserted.
/**
 * @param {string} text
 * @param {(Key: string) => string} keyPress
 */
function filtered(text, keyPress) {
  let accepted = "";
  for (const character of text) accepted += keyPress(character);
  return accepted;
}

// The first line of a paste or drop is inserted as it is: only typing is filtered.
const firstLine = (/** @type {string} */ text) => text.split(/[\r\n]/, 1)[0];

/**
 * @param {HTMLInputElement} edit
 * @param {(Key: string) => string} keyPress
 * @param {InputEvent} event
 */
function filterInput(edit, keyPress, event) {
  const text = event.data ?? event.dataTransfer?.getData("text/plain") ?? "";
  switch (event.inputType) {
    case "insertText":
    case "insertReplacementText":
      event.preventDefault();
      insertAtSelection(edit, filtered(text, keyPress));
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
/**
 * @param {HTMLInputElement} edit
 * @param {(Key: string) => string} keyPress
 */
function filterComposition(edit, keyPress) {
  /** @type {{ value: string, start: number | null, end: number | null } | null} */
  let before = null;
  edit.addEventListener("compositionstart", () => {
    before = { value: edit.value, start: edit.selectionStart, end: edit.selectionEnd };
  });
  edit.addEventListener("compositionend", (event) => {
    if (before === null) return;
    edit.value = before.value;
    edit.setSelectionRange(before.start, before.end);
    insertAtSelection(edit, filtered(event.data ?? "", keyPress));
    before = null;
  });
}

/**
 * Wires the window on the page: TForm1's handlers on its buttons and fields, and the error box.
 * @param {Document} page
 */
export function startPage(page) {
  const [Button1, Button2, Button3] = ["Button1", "Button2", "Button3"].map((id) => byId(page, id, HTMLButtonElement));
  const [Edit1, Edit2] = ["Edit1", "Edit2"].map((id) => byId(page, id, HTMLInputElement));
  const errorBox = { box: byId(page, "ErrorBox", HTMLDialogElement), text: byId(page, "ErrorText", HTMLElement) };

  // TForm1's handlers, as small as the desktop's.
  function Button1Click() { Edit2.value = encodeNumberText(Edit1.value); }
  function Button2Click() { Edit1.value = decodeCodeText(Edit2.value); }
  function Button3Click() { Edit1.value = Edit2.value = ""; }
  /** @param {string} Key */
  function Edit1KeyPress(Key) { return filterNumberKey(Key); }
  /** @param {string} Key */
  function Edit2KeyPress(Key) { return filterCodeKey(Key); }

  for (const [edit, keyPress] of /** @type {const} */ ([[Edit1, Edit1KeyPress], [Edit2, Edit2KeyPress]])) {
    edit.addEventListener("beforeinput", (event) => runHandler(errorBox, () => filterInput(edit, keyPress, event)));
    filterComposition(edit, keyPress);
  }
  Button1.addEventListener("click", () => runHandler(errorBox, Button1Click));
  Button2.addEventListener("click", () => runHandler(errorBox, Button2Click));
  Button3.addEventListener("click", () => runHandler(errorBox, Button3Click));
  byId(page, "ErrorOk", HTMLButtonElement).addEventListener("click", () => errorBox.box.close());
  page.documentElement.dataset.ready = "";
}
