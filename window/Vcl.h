// SPDX-License-Identifier: MIT
// The few component-library pieces the window is built from: a form that owns its controls, an
// edit whose key-press handler may replace or drop each typed character, a button with a click
// handler, and a label. Text is single-byte Windows-1252 text, as the conversions take it.
// This header names no toolkit: each toolkit's layer (window/qt/, window/win32/) defines the
// members declared here, and the build picks one.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TObject {
public:
    virtual ~TObject() = default;
};

// Handlers run inside a guard: anything they throw goes to the application's error box, never
// into the toolkit's event loop.
using TNotifyEvent = std::function<void(TObject* Sender)>;
// Called once for every typed character, as its single byte; setting Key to 0 drops it.
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;

struct TColor {
    std::uint8_t Red = 0, Green = 0, Blue = 0;
    friend bool operator==(const TColor&, const TColor&) = default;
};
inline constexpr TColor clTeal{0, 128, 128};
inline constexpr TColor clYellow{255, 255, 0};
// The system's colour of text in windows; it follows the desktop's theme.
inline constexpr std::optional<TColor> clWindowText = std::nullopt;

// A face by name, its height in pixels at 96 dots per inch, and its colour.
struct TFont {
    std::string Name;
    int Height = 0;
    bool Bold = false;
    std::optional<TColor> Color;
};

enum TAlignment { taLeftJustify, taCenter };
enum TPosition { poDesigned, poScreenCenter };

class TForm;

class TControl : public TObject {
public:
    // What the toolkit draws the control with; each layer defines it.
    struct TNative;

    ~TControl() override;
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    // The component's name, for tests and assistive tools ("Edit1").
    void SetName(const std::string& Name);
    // In pixels at 96 dots per inch, from the parent's client area; the layer scales them.
    void SetBounds(int Left, int Top, int Width, int Height);
    void SetFont(const TFont& Font);

    TNative& Native() const { return *native_; }

protected:
    TControl(TForm* Owner, std::unique_ptr<TNative> Native);

private:
    std::unique_ptr<TNative> native_;
};

// A control that can take the focus.
class TWinControl : public TControl {
public:
    // Position in the order Tab walks, from 0; the layer orders the form's controls by it.
    void SetTabOrder(int TabOrder);
    void SetFocus();

protected:
    using TControl::TControl;
};

class TEdit : public TWinControl {
public:
    explicit TEdit(TForm* Owner);

    std::string Text() const;
    void SetText(std::string_view Text);

    TKeyPressEvent OnKeyPress;
};

class TButton : public TWinControl {
public:
    explicit TButton(TForm* Owner);

    void SetCaption(std::string_view Caption);

    TNotifyEvent OnClick;
};

class TLabel : public TControl {
public:
    explicit TLabel(TForm* Owner);

    void SetCaption(std::string_view Caption);
    void SetAlignment(TAlignment Alignment);
    // The field the caption names, for screen readers and the caption's access key.
    void SetFocusControl(TWinControl* Control);
};

// A top-level window. It owns the controls created on it and destroys them with itself.
class TForm : public TWinControl {
public:
    TForm();
    ~TForm() override;

    void SetCaption(std::string_view Caption);
    void SetClientSize(int Width, int Height);
    void SetColor(TColor Color);
    void SetPosition(TPosition Position);
    void Show();

    // The controls in creation order.
    const std::vector<std::unique_ptr<TControl>>& Controls() const { return controls_; }

private:
    friend class TControl;
    std::vector<std::unique_ptr<TControl>> controls_;
};

// The message of the exception being handled, from inside a catch block.
std::string CurrentExceptionMessage();

// Runs a handler; anything it throws goes to the application's error box.
void RunHandler(const std::function<void()>& Handler);

// The text up to its first line break (CR or LF): a single-line field keeps that of a paste.
std::u16string_view FirstLine(std::u16string_view Text);

// The application's title: the executable's file name up to its first ".", every letter after
// the first in lowercase.
//   "/usr/bin/base50" -> "base50",  "C:\\BASE50.EXE" -> "Base50"
std::string ApplicationTitle(std::string_view ExecutablePath);

// The error box's text: the message with "." appended when its last character sorts after ".".
//   "Floating point overflow" -> "Floating point overflow.",  "Done." -> "Done."
std::string ErrorBoxText(std::string_view Message);
