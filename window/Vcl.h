// SPDX-License-Identifier: MIT
// The few component-library pieces the window is built from: a form that owns its controls, an
// edit whose key-press handler may replace or drop each typed character, a button with a click
// handler, and a label. Text is single-byte Windows-1252 text, as the conversions take it.
// This header names no toolkit. Vcl.cpp keeps each control's properties and the rules; an edit's
// text alone lives in the toolkit's field, which the user edits. Each toolkit's layer
// (window/qt/, window/win32/, and window/null/, which records what a layer would show for the
// tests) shows them through the calls in VclNative.h, and the build picks one.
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

// In pixels at 96 dots per inch, from the parent's client area; the layer scales them.
struct TBounds {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    friend bool operator==(const TBounds&, const TBounds&) = default;
};

enum TAlignment { taLeftJustify, taCenter };
enum TPosition { poDesigned, poScreenCenter };

class TForm;

class TControl : public TObject {
public:
    // What the toolkit draws the control with; each layer defines it and how it goes.
    struct TNative;
    struct TNativeDeleter {
        void operator()(TNative* Native) const;
    };

    ~TControl() override;
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    // The component's name, for tests and assistive tools ("Edit1").
    void SetName(const std::string& Name);
    void SetBounds(int Left, int Top, int Width, int Height);
    void SetFont(const TFont& Font);

    // The form the control is on; none for a form.
    TForm* Owner() const { return owner_; }
    const std::string& Name() const { return name_; }
    // In the parent's client area; a form's are its client area's size.
    const TBounds& Bounds() const { return bounds_; }
    // The font it draws with: its own, else its form's; none when neither was set.
    const TFont* Font() const;
    // A button's, label's or form's caption, in Windows-1252 bytes (an edit has its Text instead).
    const std::string& Caption() const { return caption_; }

    TNative& Native() const { return *native_; }

protected:
    explicit TControl(TForm* Owner);
    // Each kind of control creates its toolkit's part once its own part is constructed.
    void Attach(std::unique_ptr<TNative, TNativeDeleter> Native) { native_ = std::move(Native); }
    void StoreBounds(const TBounds& Bounds) { bounds_ = Bounds; }
    void StoreCaption(std::string_view Caption) { caption_ = Caption; }

private:
    TForm* owner_;
    std::string name_;
    TBounds bounds_;
    std::optional<TFont> font_;
    std::string caption_;
    std::unique_ptr<TNative, TNativeDeleter> native_;
};

// A control that can take the focus.
class TWinControl : public TControl {
public:
    // Position in the order Tab walks, from 0; the form's controls are ordered by it.
    void SetTabOrder(int TabOrder);
    void SetFocus();

    int TabOrder() const { return tabOrder_; }

protected:
    using TControl::TControl;

private:
    int tabOrder_ = -1;  // none yet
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
    // What a press of the button does: runs OnClick inside the handler guard.
    void Click();

    TNotifyEvent OnClick;
};

class TLabel : public TControl {
public:
    explicit TLabel(TForm* Owner);

    void SetCaption(std::string_view Caption);
    void SetAlignment(TAlignment Alignment);
    // The field the caption names, for screen readers and the caption's access key.
    void SetFocusControl(TWinControl* Control);

    TAlignment Alignment() const { return alignment_; }
    TWinControl* FocusControl() const { return focusControl_; }

private:
    TAlignment alignment_ = taLeftJustify;
    TWinControl* focusControl_ = nullptr;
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
    // The client area's background; the system's when none was set.
    std::optional<TColor> Color() const { return color_; }
    TPosition Position() const { return position_; }
    // The control that has the focus, or gets it back when the window is active again.
    TWinControl* ActiveControl() const { return activeControl_; }
    void SetActiveControl(TWinControl* Control) { activeControl_ = Control; }

private:
    friend class TControl;
    std::vector<std::unique_ptr<TControl>> controls_;
    std::optional<TColor> color_;
    TPosition position_ = poDesigned;
    TWinControl* activeControl_ = nullptr;
};

// The form's controls in the order Tab walks them, each label just before the field it names,
// then the rest in creation order.
std::vector<TControl*> ControlsInTabOrder(const TForm& Form);

// What typed text inserts into an edit: each character, as its Windows-1252 byte, passes the
// edit's OnKeyPress handler, which may replace or drop it.
std::u16string KeysTyped(TEdit& Edit, std::u16string_view Typed);

// Runs a handler of the control's; anything it throws goes to the application's error box, over
// the control's form.
void RunHandler(TControl& Sender, const std::function<void()>& Handler);

// The form a control is on, or the form itself.
TForm& FormOf(TControl& Control);
