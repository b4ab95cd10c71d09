// SPDX-License-Identifier: MIT
// Properties of TForm1 and its controls, from the stored layout.
#include "Unit1Layout.h"

#include <string>

#include "Unit1.h"

namespace {

// Name, bounds and font, which every kind of control has.
void Place(TControl& control, const TControlLayout& layout) {
    control.SetName(std::string(layout.Name));
    const TBounds& bounds = layout.Bounds;
    control.SetBounds(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
    // Without a font of its own the control keeps following the form's, as TControl::Font falls
    // back to the owner's; storing a copy here would cut that link.
    if (layout.Font != nullptr) control.SetFont(*layout.Font);
}

void LayOutLabel(TLabel& label, const TControlLayout& layout, TWinControl& field) {
    Place(label, layout);
    label.SetCaption(layout.Text);
    label.SetAlignment(taCenter);
    // The label's place in the tab walk comes from this link, since its own layout has no tab
    // position that is applied.
    label.SetFocusControl(&field);
}

void LayOutEdit(TEdit& edit, const TControlLayout& layout) {
    Place(edit, layout);
    edit.SetText(layout.Text);
    edit.SetTabOrder(layout.TabOrder);
}

void LayOutButton(TButton& button, const TControlLayout& layout) {
    Place(button, layout);
    button.SetCaption(layout.Text);
    button.SetTabOrder(layout.TabOrder);
}

}  // namespace

void LayOutForm1(TForm1& form) {
    form.SetName("Form1");
    form.SetCaption(kForm1Caption);
    form.SetClientSize(kForm1ClientWidth, kForm1ClientHeight);
    form.SetColor(kForm1Color);
    form.SetFont(kForm1Font);
    form.SetPosition(poScreenCenter);

    LayOutButton(*form.Button1, kButton1Layout);
    LayOutButton(*form.Button2, kButton2Layout);
    LayOutEdit(*form.Edit1, kEdit1Layout);
    LayOutEdit(*form.Edit2, kEdit2Layout);
    // Each label is paired with the edit below it: Label1 names the number field and Label2 the
    // code field.
    LayOutLabel(*form.Label1, kLabel1Layout, *form.Edit1);
    LayOutLabel(*form.Label2, kLabel2Layout, *form.Edit2);
    LayOutButton(*form.Button3, kButton3Layout);
    // Also records Button1 as the form's active control, so the focus starts on the first control
    // in the tab order.
    form.Button1->SetFocus();
}
