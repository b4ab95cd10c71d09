// SPDX-License-Identifier: MIT
// TForm1 and the window's shared half, on the toolkit-free layer: what a toolkit's layer would
// show, and the window's behaviour cases that the Qt and Win32 suites run too.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "Unit1.h"
#include "Unit1Layout.h"
#include "VclNull.h"
#include "text_encoding.hpp"
#include "window_cases.h"

namespace {

std::u16string Shown(std::string_view windows1252) { return base50_internal::FromWindows1252(windows1252); }

class NullWindow : public ::testing::Test {
protected:
    NullWindow() { form.Show(); }

    TEdit& Field(TField field) { return field == TField::Number ? *form.Edit1 : *form.Edit2; }
    TButton& Button(TPress press) {
        return press == TPress::Encode ? *form.Button1 : press == TPress::Decode ? *form.Button2 : *form.Button3;
    }
    const std::vector<std::string>& ErrorBoxes() const { return ::Shown(form).ErrorBoxes; }

    TForm1 form;
};

TEST_F(NullWindow, OpensAsStored) {
    EXPECT_TRUE(::Shown(form).Visible);
    EXPECT_EQ(::Shown(form).Text, Shown(kForm1Caption));
    EXPECT_EQ(::Shown(form).Bounds, (TBounds{0, 0, kForm1ClientWidth, kForm1ClientHeight}));
    EXPECT_EQ(::Shown(form).Font.Height, kForm1Font.Height);
    for (const TControlLayout& layout : kForm1Controls) {
        SCOPED_TRACE(layout.Name);
        const auto control = std::find_if(form.Controls().begin(), form.Controls().end(),
                                          [&](const auto& each) { return each->Name() == layout.Name; });
        ASSERT_NE(control, form.Controls().end());
        const TControl::TNative& shown = ::Shown(**control);
        EXPECT_EQ(shown.Name, layout.Name);
        EXPECT_EQ(shown.Bounds, layout.Bounds);
        EXPECT_EQ(shown.Text, Shown(layout.Text));
        const TFont& font = layout.Font != nullptr ? *layout.Font : kForm1Font;
        EXPECT_EQ(shown.Font.Height, font.Height);
        EXPECT_EQ(shown.Font.Bold, font.Bold);
    }
    // Enter presses Button1 at once: it has the focus from the start.
    EXPECT_EQ(::Shown(form).Focused, "Button1");
    EXPECT_EQ(form.ActiveControl(), form.Button1);
}

// Tab walks the stored order, each caption just before the field it names; the captions are
// centred in their boxes and name their fields.
TEST_F(NullWindow, TabOrderAndCaptions) {
    const std::vector<std::string> order = {"Button1", "Button2", "Label1", "Edit1", "Label2", "Edit2", "Button3"};
    EXPECT_EQ(::Shown(form).TabOrder, order);
    for (const TLabel* label : {form.Label1, form.Label2}) {
        SCOPED_TRACE(label->Name());
        EXPECT_EQ(::Shown(*label).Alignment, taCenter);
        EXPECT_EQ(::Shown(*label->FocusControl()).LabelOf, Shown(label->Caption()));
    }
    EXPECT_EQ(form.Label1->FocusControl(), form.Edit1);
    EXPECT_EQ(form.Label2->FocusControl(), form.Edit2);
}

TEST_F(NullWindow, Typing) {
    for (const TTypingCase& row : kTypingCases) {
        SCOPED_TRACE(row.Name);
        TEdit& field = Field(row.Field);
        field.SetText({});
        Type(field, row.Typed);
        EXPECT_EQ(::Shown(field).Text, row.Expected);
    }
    // Backspace passes both fields' rules.
    form.Edit1->SetText("12");
    Type(*form.Edit1, u"\b");
    EXPECT_EQ(form.Edit1->Text(), "1");
}

TEST_F(NullWindow, PasteKeepsTheFirstLineUnfiltered) {
    for (const TPasteCase& row : kPasteCases) {
        SCOPED_TRACE(row.Name);
        TEdit& field = Field(row.Field);
        field.SetText({});
        Paste(field, row.Pasted);
        EXPECT_EQ(::Shown(field).Text, row.Expected);
    }
}

TEST_F(NullWindow, Buttons) {
    for (const TButtonCase& row : kButtonCases) {
        SCOPED_TRACE(row.Name);
        form.Edit1->Native().Text = row.Number;
        form.Edit2->Native().Text = row.Code;
        const std::size_t boxes = ErrorBoxes().size();
        Button(row.Press).Click();
        EXPECT_EQ(::Shown(*form.Edit1).Text, row.NumberAfter);
        EXPECT_EQ(::Shown(*form.Edit2).Text, row.CodeAfter);
        if (row.ErrorBox.empty()) {
            EXPECT_EQ(ErrorBoxes().size(), boxes);
        } else {
            ASSERT_EQ(ErrorBoxes().size(), boxes + 1);
            EXPECT_EQ(Shown(ErrorBoxes().back()), row.ErrorBox);
        }
    }
}

// Whatever a handler throws ends in one error box over the form, and the window works on.
TEST_F(NullWindow, AHandlersFailureShowsTheErrorBox) {
    form.Button3->OnClick = [](TObject*) { throw std::runtime_error("Access violation"); };
    form.Button3->Click();
    form.Edit1->OnKeyPress = [](TObject*, char&) { throw 7; };
    Type(*form.Edit1, u"1");
    EXPECT_EQ(ErrorBoxes(), (std::vector<std::string>{"Access violation.", "Unknown error."}));
    form.Edit1->SetText("885");
    form.Button1->Click();
    EXPECT_EQ(form.Edit2->Text(), "000000HZ");
}

}  // namespace
