#include "vcl/ControlDump.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "sys/SysUtils.h"
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

namespace {

AnsiString ClassNameOf(const TControl& control) {
    const char* mangled = typeid(control).name();
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                       &std::free);
    return status == 0 && plain ? AnsiString(plain.get()) : AnsiString(mangled);
}

AnsiString Quoted(const AnsiString& text) {
    AnsiString out = "\"";
    for (char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: out += c; break;
        }
    }
    return out + "\"";
}

// The control's own value, for the kinds that have one.
AnsiString ValueOf(const TControl& control) {
    if (auto* box = dynamic_cast<const TCheckBox*>(&control)) return " checked=" + IntToStr(box->Checked() ? 1 : 0);
    if (auto* radio = dynamic_cast<const TRadioButton*>(&control))
        return " checked=" + IntToStr(radio->Checked() ? 1 : 0);
    if (auto* upDown = dynamic_cast<const TUpDown*>(&control)) return " position=" + IntToStr(upDown->Position());
    if (auto* combo = dynamic_cast<const TComboBox*>(&control))
        return " index=" + IntToStr(combo->ItemIndex()) + " items=" + IntToStr(combo->Items()->Count());
    if (auto* speed = dynamic_cast<const TSpeedButton*>(&control)) return speed->Down() ? " down" : "";
    if (auto* image = dynamic_cast<const TImage*>(&control))
        return image->Picture()->Graphic() ? " picture" : " no-picture";
    return {};
}

void DumpInto(const TControl& control, int depth, AnsiString& out) {
    out += AnsiString(static_cast<std::size_t>(depth) * 2, ' ');
    out += ClassNameOf(control) + " " + (control.Name().empty() ? AnsiString("-") : control.Name());
    out += " (" + IntToStr(control.Left()) + "," + IntToStr(control.Top()) + " " + IntToStr(control.Width()) + "x" +
           IntToStr(control.Height()) + ")";
    if (!control.Visible()) out += " hidden";
    if (!control.Enabled()) out += " disabled";
    out += " colour=" + IntToStr(control.Color());
    const AnsiString text = control.Text();
    if (!text.empty()) out += " font=" + Quoted(control.Font()->Name()) + " " + IntToStr(control.Font()->Size());
    out += ValueOf(control);
    out += " text=" + Quoted(text) + "\n";
    if (auto* windowed = dynamic_cast<const TWinControl*>(&control))
        for (int i = 0; i < windowed->ControlCount(); ++i) DumpInto(*windowed->Controls(i), depth + 1, out);
}

}  // namespace

AnsiString DumpControlTree(const TControl& root) {
    AnsiString out;
    DumpInto(root, 0, out);
    return out;
}
