#include "vcl/StdCtrls.h"

#include <algorithm>
#include <climits>

#include "vcl/ComponentRef.h"

// ---- TItemStrings ----------------------------------------------------------
void TItemStrings::SetStrings(int index, const AnsiString& text) {
    items_.at(static_cast<std::size_t>(index)) = text;
    if (OnChange) OnChange(index, 0);
}

int TItemStrings::Add(const AnsiString& text) {
    Insert(Count(), text);
    return Count() - 1;
}

void TItemStrings::Insert(int index, const AnsiString& text) {
    if (index < 0 || index > Count()) throw std::out_of_range("TItemStrings::Insert");
    items_.insert(items_.begin() + index, text);
    if (OnChange) OnChange(index, +1);
}

void TItemStrings::Delete(int index) {
    if (index < 0 || index >= Count()) throw std::out_of_range("TItemStrings::Delete");
    items_.erase(items_.begin() + index);
    if (OnChange) OnChange(index, -1);
}

void TItemStrings::Clear() {
    items_.clear();
    if (OnChange) OnChange(-1, 0);
}

int TItemStrings::IndexOf(const AnsiString& text) const {
    for (int i = 0; i < Count(); ++i)
        if (cp1250::SameText(items_[static_cast<std::size_t>(i)], text)) return i;
    return -1;
}

void TItemStrings::Assign(const std::vector<AnsiString>& lines) {
    items_ = lines;
    if (OnChange) OnChange(-1, 0);
}

// ---- TLabel ----------------------------------------------------------------
TLabel::TLabel(TComponent* owner) : TGraphicControl(owner) { SetBounds(0, 0, 65, 17); }

void TLabel::SetAutoSize(bool value) {
    if (autoSize_ == value) return;
    autoSize_ = value;
    AdjustBounds();
}

void TLabel::SetTransparent(bool value) { StoreProperty(transparent_, value, TControlChange::Look); }
void TLabel::SetAlignment(TAlignment value) { StoreProperty(alignment_, value, TControlChange::Look); }
void TLabel::SetLayout(TTextLayout value) { StoreProperty(layout_, value, TControlChange::Look); }

void TLabel::SetWordWrap(bool value) {
    if (StoreProperty(wordWrap_, value, TControlChange::Look)) AdjustBounds();
}

std::vector<AnsiString> TLabel::TextLines(int width) const {
    std::vector<AnsiString> lines;
    const AnsiString text = Caption();
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        AnsiString para = text.substr(start, end == AnsiString::npos ? AnsiString::npos : end - start);
        if (!para.empty() && para.back() == '\r') para.pop_back();
        if (!wordWrap_) {
            lines.push_back(para);
        } else {
            // Break between words; a word wider than the label keeps a line of its own.
            AnsiString line;
            std::size_t pos = 0;
            bool any = false;
            while (pos <= para.size()) {
                std::size_t space = para.find(' ', pos);
                AnsiString word = para.substr(pos, space == AnsiString::npos ? AnsiString::npos : space - pos);
                AnsiString candidate = any ? line + " " + word : word;
                if (!any || MeasureText(*Font(), candidate).cx <= width) {
                    line = candidate;
                } else {
                    lines.push_back(line);
                    line = word;
                }
                any = true;
                if (space == AnsiString::npos) break;
                pos = space + 1;
            }
            lines.push_back(line);
        }
        if (end == AnsiString::npos) break;
        start = end + 1;
    }
    return lines;
}

TSize TLabel::TextExtent() const {
    if (Caption().empty()) return MeasureText(*Font(), " ");
    TSize total;
    for (const AnsiString& line : TextLines(wordWrap_ ? Width() : INT_MAX)) {
        TSize s = MeasureText(*Font(), line.empty() ? AnsiString(" ") : line);
        if (line.empty()) s.cx = 0;
        total.cx = std::max(total.cx, s.cx);
        total.cy += s.cy;
    }
    return total;
}

void TLabel::AdjustBounds() {
    if (!autoSize_) return;
    TSize size = TextExtent();
    int left = Left();
    if (alignment_ == taRightJustify) left += Width() - size.cx;
    SetBounds(left, Top(), size.cx, size.cy);
}

// ---- TEdit -----------------------------------------------------------------
TEdit::TEdit(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 121, 25);
    SetColor(clWindow);
    SetTabStop(true);
    AdjustHeight();
}

void TEdit::AdjustHeight() {
    if (!autoSize_ || borderStyle_ != bsSingle) return;
    SetHeight(MeasureText(*Font(), "0").cy + (ctl3D_ ? 8 : 6));
}

void TEdit::SetReadOnly(bool value) { StoreProperty(readOnly_, value, TControlChange::Look); }

void TEdit::SetAllSelected(bool value) { StoreProperty(allSelected_, value, TControlChange::Look); }

void TEdit::SetBorderStyle(TBorderStyle value) {
    if (StoreProperty(borderStyle_, value, TControlChange::Look)) AdjustHeight();
}

void TEdit::SetCtl3D(bool value) {
    if (StoreProperty(ctl3D_, value, TControlChange::Look)) AdjustHeight();
}

void TEdit::SetAutoSize(bool value) {
    if (autoSize_ == value) return;
    autoSize_ = value;
    AdjustHeight();
}

void TEdit::TextChanged() { Change(); }

void TEdit::FontChanged() {
    TWinControl::FontChanged();
    AdjustHeight();
}

void TEdit::Change() {
    if (OnChange) OnChange(this);
}

// ---- check box and radio button --------------------------------------------
void TButtonControl::SetAlignment(TAlignment value) { StoreProperty(alignment_, value, TControlChange::Look); }

TCheckBox::TCheckBox(TComponent* owner) : TButtonControl(owner) {
    SetBounds(0, 0, 97, 17);
    SetTabStop(true);
}

void TCheckBox::SetState(TCheckBoxState state) {
    if (StoreProperty(state_, state, TControlChange::State) && !ClicksDisabled()) Click();
}

void TCheckBox::Toggle() {
    switch (state_) {
    case cbUnchecked: SetState(allowGrayed_ ? cbGrayed : cbChecked); break;
    case cbChecked: SetState(cbUnchecked); break;
    case cbGrayed: SetState(cbChecked); break;
    }
}

TRadioButton::TRadioButton(TComponent* owner) : TButtonControl(owner) { SetBounds(0, 0, 113, 17); }

void TRadioButton::SetChecked(bool value) {
    if (checked_ == value) return;
    checked_ = value;
    SetTabStop(value);
    Changed(TControlChange::State);
    if (!value) return;
    if (TWinControl* parent = Parent()) {
        for (int i = 0; i < parent->ControlCount(); ++i) {
            auto* sibling = dynamic_cast<TRadioButton*>(parent->Controls(i));
            if (sibling && sibling != this) sibling->SetChecked(false);
        }
    }
    if (!ClicksDisabled()) Click();
}

// ---- TComboBox -------------------------------------------------------------
TComboBox::TComboBox(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 145, 21);
    SetColor(clWindow);
    SetTabStop(true);
    items_.OnChange = [this](int index, int delta) { ItemsChanged(index, delta); };
}

TComboBox::~TComboBox() { items_.OnChange = nullptr; }

void TComboBox::SetStyle(TComboBoxStyle style) {
    if (style_ == style) return;
    style_ = style;
    if (style_ == csDropDownList) editText_.clear();
    Changed(TControlChange::Look);
}

void TComboBox::ItemsChanged(int index, int delta) {
    int old = itemIndex_;
    if (index < 0) itemIndex_ = -1;
    else if (delta < 0 && index == itemIndex_) itemIndex_ = -1;
    else if (delta != 0 && index <= itemIndex_) itemIndex_ += delta;
    Changed(TControlChange::State);
    if (old != itemIndex_ || (delta == 0 && index == itemIndex_)) Changed(TControlChange::Text);
}

void TComboBox::SetItemIndex(int index) {
    if (index < -1 || index >= items_.Count()) index = -1;
    if (index == itemIndex_) return;
    itemIndex_ = index;
    if (style_ != csDropDownList) editText_ = index >= 0 ? items_[index] : AnsiString();
    Changed(TControlChange::State);
    Changed(TControlChange::Text);
}

AnsiString TComboBox::Text() const {
    if (style_ == csDropDownList) return itemIndex_ >= 0 ? items_[itemIndex_] : AnsiString();
    return editText_;
}

void TComboBox::SetText(const AnsiString& text) {
    if (style_ == csDropDownList) {
        int index = items_.IndexOf(text);
        if (index >= 0) SetItemIndex(index);
        return;
    }
    if (editText_ == text) return;
    editText_ = text;
    itemIndex_ = -1;
    for (int i = 0; i < items_.Count() && itemIndex_ < 0; ++i)
        if (items_[i] == text) itemIndex_ = i;
    Changed(TControlChange::State);
    Changed(TControlChange::Text);
}

void TComboBox::SetDroppedDown(bool value) {
    if (value && items_.Count() == 0) return;
    if (!StoreProperty(droppedDown_, value, TControlChange::DropDown)) return;
    if (value && OnDropDown) OnDropDown(this);
}

void TComboBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TComponentRef alive(this);
    TWinControl::MouseDown(button, shift, x, y);
    if (alive && button == mbLeft && Enabled()) SetDroppedDown(!droppedDown_);
}

void TComboBox::DoExit() {
    SetDroppedDown(false);
    TWinControl::DoExit();
}

void TComboBox::UserSelect(int index) {
    SetDroppedDown(false);
    SetItemIndex(index);
    Click();
    if (OnChange) OnChange(this);
}

void TComboBox::UserEdit(const AnsiString& text) {
    if (style_ == csDropDownList) return;
    SetText(text);
    if (OnChange) OnChange(this);
}

// ---- group box and button --------------------------------------------------
TGroupBox::TGroupBox(TComponent* owner) : TWinControl(owner) { SetBounds(0, 0, 185, 105); }

TButton::TButton(TComponent* owner) : TButtonControl(owner) {
    SetBounds(0, 0, 75, 25);
    SetTabStop(true);
}

void TButton::SetDefault(bool value) { StoreProperty(default_, value, TControlChange::Look); }

void TButton::Click() {
    if (Parent()) Parent()->ChildModalResult(modalResult_);
    TWinControl::Click();
}
