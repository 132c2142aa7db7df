// The building blocks of the settings groups: group panels with their shape
// and title, check boxes, radio buttons, labels, edits and the up-downs
// paired with them.  An up-down takes its range, default and arrow step from
// the settings table by its name, so no panel declares a number of its own.

#include "data/Settings.h"
#include "settings/CBasePanelCont.h"

// Builds the panel in its parent's colour and lays a shape in the group colour over its full area.
// The caller gets plain pointers and must not delete them by habit, since the VCL owner passed in
// frees its components.
CBasePanelCont::GroupParts CBasePanelCont::MakeGroup(TWinControl* parent, TComponent* owner,
                                                     const GroupOptions& options) {
    GroupParts parts;
    parts.panel = new TPanel(owner);
    parts.panel->SetName(options.name);
    parts.panel->SetParent(parent);
    parts.panel->SetBevelOuter(bvNone);
    parts.panel->SetBevelInner(bvNone);
    parts.panel->SetColor(parent->Color());
    parts.panel->SetBounds(options.left, options.top, options.width, options.height);

    // With the group as owner, the shape and title are freed together with the panel, and their
    // names need to be unique within that panel instead of within the wider owner.
    TComponent* partsOwner = options.partsOwnedByGroup ? parts.panel : owner;
    parts.shape = new TShape(partsOwner);
    parts.shape->SetName(options.shapeName);
    parts.shape->SetParent(parts.panel);
    parts.shape->SetBounds(0, 0, options.width, options.height);
    parts.shape->Brush()->SetColor(options.colour);

    if (!options.title.empty()) {
        parts.title = MakeTitle(parts.panel, partsOwner, options.title);
        parts.title->SetName(options.titleName);
    }
    return parts;
}

TLabel* CBasePanelCont::MakeTitle(TWinControl* group, TComponent* owner, const AnsiString& caption) {
    auto* title = new TLabel(owner);
    title->SetParent(group);
    title->SetTransparent(true);
    title->SetCaption(caption);
    title->Font()->SetStyle(title->Font()->Style() << fsUnderline);
    // Has to follow the caption and font, because the label sizes itself to them and the centring
    // uses that width. A title 120 wide in a group of 200 starts at 40.
    title->SetLeft((group->Width() - title->Width()) / 2);
    title->SetTop(2);
    return title;
}

namespace {
// Check boxes and radio buttons are built alike.
template <class Choice, class Options>
Choice* MakeChoice(TWinControl* parent, TComponent* owner, const Options& options) {
    auto* choice = new Choice(owner);
    choice->SetName(options.name);
    choice->SetParent(parent);
    choice->SetCaption(options.caption);
    choice->SetColor(options.colour);
    choice->SetBounds(options.left, options.top, options.width, 17);
    // No click handler is attached yet, so this first state sets off none of the rules that tie
    // controls together.
    choice->SetChecked(options.checked);
    return choice;
}
}  // namespace

TCheckBox* CBasePanelCont::MakeCheckBox(TWinControl* parent, TComponent* owner, const ChoiceOptions& options) {
    return MakeChoice<TCheckBox>(parent, owner, options);
}

TRadioButton* CBasePanelCont::MakeRadioButton(TWinControl* parent, TComponent* owner,
                                              const ChoiceOptions& options) {
    return MakeChoice<TRadioButton>(parent, owner, options);
}

TLabel* CBasePanelCont::MakeLabel(TWinControl* parent, TComponent* owner, const LabelOptions& options) {
    auto* label = new TLabel(owner);
    label->SetName(options.name);
    label->SetParent(parent);
    label->SetCaption(options.caption);
    label->SetColor(options.colour);
    label->SetTransparent(options.transparent);
    label->SetLeft(options.left);
    label->SetTop(options.top);
    return label;
}

TEdit* CBasePanelCont::MakeEdit(TWinControl* parent, TComponent* owner, const AnsiString& name, int left,
                                int width) {
    auto* edit = new TEdit(owner);
    edit->SetName(name);
    edit->SetParent(parent);
    edit->SetColor(clInfoBk);
    // Drops the sunken 3D border in favour of the flat one.
    edit->SetCtl3D(false);
    edit->SetLeft(left);
    edit->SetWidth(width);
    return edit;
}

TUpDown* CBasePanelCont::MakeUpDown(TWinControl* parent, TComponent* owner, const UpDownOptions& options) {
    const std::optional<NumberControl> number = FindNumberControl(options.name);
    // Thrown before the control is created, so nothing half built is left with the owner. The
    // message carries the name to look for in the settings table.
    if (!number) throw EInvalidOperation("no setting declares the range of " + options.name);
    auto* upDown = new TUpDown(owner);
    upDown->SetName(options.name);
    upDown->SetParent(parent);
    upDown->SetBounds(options.left, 0, options.width, options.height);
    // The range goes in before the position, because an up-down holds its position within the
    // limits it has at that moment.
    upDown->SetMin(number->min);
    upDown->SetMax(number->max);
    upDown->SetIncrement(number->step);
    upDown->SetPosition(number->def);
    // This link is what PairedUpDown searches for when typed text is validated; without it the
    // edit would lose its range check.
    upDown->SetAssociate(options.edit);
    return upDown;
}

// Both controls need the same parent, as Top counts from the parent's edge. A control 21 high on
// one 13 high at top 29 lands at 29 + (13 - 21) / 2 = 25. Call it once both heights are final.
void CBasePanelCont::CentreOn(TControl* control, const TControl* on) {
    control->SetTop(on->Top() + (on->Height() - control->Height()) / 2);
}
