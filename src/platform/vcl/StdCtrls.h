#pragma once
// Standard controls: label, edit, check box, radio button, combo box, group
// box and push button.

#include <functional>
#include <vector>

#include "vcl/Controls.h"

// Text lines of a list control.  The control hears of every change.
class TItemStrings {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    // Throws std::out_of_range for a bad index.
    const AnsiString& Strings(int index) const { return items_.at(static_cast<std::size_t>(index)); }
    const AnsiString& operator[](int index) const { return Strings(index); }
    void SetStrings(int index, const AnsiString& text);
    int Add(const AnsiString& text);
    void Insert(int index, const AnsiString& text);
    void Delete(int index);
    void Clear();
    // Position of the first line equal to `text`, letter case ignored; -1 when none.
    int IndexOf(const AnsiString& text) const;
    void Assign(const std::vector<AnsiString>& lines);

    // (index of the change, +1 inserted / -1 deleted / 0 replaced); index -1 for clearing.
    std::function<void(int index, int delta)> OnChange;

private:
    std::vector<AnsiString> items_;
};

class TLabel : public TGraphicControl {
public:
    explicit TLabel(TComponent* owner);
    LookKind Look() const override { return LookKind::Label; }

    // With AutoSize the label takes the size of its text after every change of
    // the text, the font or the wrapping; a right-justified label keeps its
    // right edge, a wrapped one breaks its lines at the current width.
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool value);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool value);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);
    TTextLayout Layout() const { return layout_; }
    void SetLayout(TTextLayout value);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool value);

    // The caption's lines as drawn: split at line breaks and, with WordWrap,
    // broken between words to fit `width`.
    std::vector<AnsiString> TextLines(int width) const;
    // Extent of the caption in the label's font (an empty caption measures as one space).
    TSize TextExtent() const;
    void AdjustBounds();

protected:
    void TextChanged() override { AdjustBounds(); }
    void FontChanged() override { AdjustBounds(); }

private:
    bool autoSize_ = true;
    bool transparent_ = false;
    TAlignment alignment_ = taLeftJustify;
    TTextLayout layout_ = tlTop;
    bool wordWrap_ = false;
};

class TEdit : public TWinControl {
public:
    explicit TEdit(TComponent* owner);
    LookKind Look() const override { return LookKind::Edit; }

    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool value);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle value);
    // 3-D frame; off gives the flat look.
    bool Ctl3D() const { return ctl3D_; }
    void SetCtl3D(bool value);
    // With AutoSize the height follows the font: one line and the frame.
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool value);
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int value) { maxLength_ = value; }
    // The whole text is selected, as it is when the keyboard brings the focus
    // to the edit: the next character typed replaces it, Backspace clears it.
    // Any key typed or a click lets go of it.
    bool AllSelected() const { return allSelected_; }
    void SetAllSelected(bool value);

    // Runs whenever the text changes, typed or set by code.
    TNotifyEvent OnChange;

protected:
    void TextChanged() override;
    void FontChanged() override;
    virtual void Change();

private:
    void AdjustHeight();
    bool readOnly_ = false;
    TBorderStyle borderStyle_ = bsSingle;
    bool ctl3D_ = true;
    bool autoSize_ = true;
    int maxLength_ = 0;
    bool allSelected_ = false;
};

// Shared part of check boxes and radio buttons.
class TButtonControl : public TWinControl {
public:
    using TWinControl::TWinControl;
    // Side of the box the caption stands on.
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);
    // While set, state changes do not run OnClick.
    bool ClicksDisabled() const { return clicksDisabled_; }
    void SetClicksDisabled(bool value) { clicksDisabled_ = value; }

private:
    TAlignment alignment_ = taRightJustify;
    bool clicksDisabled_ = false;
};

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

class TCheckBox : public TButtonControl {
public:
    explicit TCheckBox(TComponent* owner);
    LookKind Look() const override { return LookKind::CheckBox; }
    bool Checked() const { return state_ == cbChecked; }
    void SetChecked(bool value) { SetState(value ? cbChecked : cbUnchecked); }
    TCheckBoxState State() const { return state_; }
    // Every change of state runs OnClick, whether by the user or by code;
    // setting the state it already has runs nothing.
    void SetState(TCheckBoxState state);
    bool AllowGrayed() const { return allowGrayed_; }
    void SetAllowGrayed(bool value) { allowGrayed_ = value; }
    // The user's click: unchecked, (grayed,) checked, unchecked...
    void Toggle();
    void PerformClick() override { Toggle(); }

private:
    TCheckBoxState state_ = cbUnchecked;
    bool allowGrayed_ = false;
};

class TRadioButton : public TButtonControl {
public:
    explicit TRadioButton(TComponent* owner);
    LookKind Look() const override { return LookKind::RadioButton; }
    bool Checked() const { return checked_; }
    // Checking one unchecks the other radio buttons of the same parent and
    // then runs OnClick; unchecking runs nothing.
    void SetChecked(bool value);
    void PerformClick() override { SetChecked(true); }

private:
    bool checked_ = false;
};

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };

class TComboBox : public TWinControl {
public:
    explicit TComboBox(TComponent* owner);
    ~TComboBox() override;
    LookKind Look() const override { return LookKind::ComboBox; }

    TComboBoxStyle Style() const { return style_; }
    void SetStyle(TComboBoxStyle style);
    TItemStrings* Items() { return &items_; }
    const TItemStrings* Items() const { return &items_; }
    int ItemIndex() const { return itemIndex_; }
    // Selects an item (-1 for none; other values out of range select none).
    void SetItemIndex(int index);
    int DropDownCount() const { return dropDownCount_; }
    void SetDropDownCount(int value) { dropDownCount_ = value; }

    // A drop-down list shows its selected item; setting the text selects the
    // item of that text and is ignored when there is none.  An editable combo
    // box keeps any text and selects the item equal to it, if any.
    AnsiString Text() const override;
    void SetText(const AnsiString& text) override;

    // Whether the list of items is open.  The core keeps the state; a backend
    // shows the list while it is open and reports the user's choice through
    // UserSelect, or closes it (SetDroppedDown(false)) when the user leaves it.
    bool DroppedDown() const { return droppedDown_; }
    // Opening runs OnDropDown; a box without items does not open.
    void SetDroppedDown(bool value);
    // The user's choice of an item: closes the list, selects the item, then
    // runs OnClick and OnChange.
    void UserSelect(int index);
    // A left press on the box opens its list, or closes it when it is open.
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    // The press opened the list: OnClick waits for the user's choice.
    void PerformClick() override {}
    // The user's typing into an editable combo box: runs OnChange.
    void UserEdit(const AnsiString& text);

    // Runs on the user's selection or typing, not on changes made by code.
    TNotifyEvent OnChange;
    TNotifyEvent OnDropDown;

protected:
    // Leaving the box closes its list.
    void DoExit() override;

private:
    void ItemsChanged(int index, int delta);
    TComboBoxStyle style_ = csDropDown;
    TItemStrings items_;
    int itemIndex_ = -1;
    AnsiString editText_;
    int dropDownCount_ = 8;
    bool droppedDown_ = false;
};

class TGroupBox : public TWinControl {
public:
    explicit TGroupBox(TComponent* owner);
    LookKind Look() const override { return LookKind::GroupBox; }
};

class TButton : public TButtonControl {
public:
    explicit TButton(TComponent* owner);
    LookKind Look() const override { return LookKind::Button; }
    // Enter presses the default button of a window, Esc its cancel button.
    bool Default() const { return default_; }
    void SetDefault(bool value);
    bool Cancel() const { return cancel_; }
    void SetCancel(bool value) { cancel_ = value; }
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult value) { modalResult_ = value; }
    // Hands the modal result to the window, then runs OnClick.
    void Click() override;

private:
    bool default_ = false;
    bool cancel_ = false;
    TModalResult modalResult_ = mrNone;
};
