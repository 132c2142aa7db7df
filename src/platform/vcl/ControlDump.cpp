#include "vcl/ControlDump.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "vcl/Controls.h"

namespace {

AnsiString Escaped(const AnsiString& text) {
    AnsiString out;
    for (const char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 32) {
                char code[5];
                std::snprintf(code, sizeof code, "\\x%02X", static_cast<unsigned char>(c));
                out += code;
            } else {
                out += c;
            }
        }
    }
    return out;
}

void DumpControl(const TControl& control, int depth, AnsiString& out) {
    out += AnsiString(static_cast<std::size_t>(2 * depth), ' ');
    out += control.Name().empty() ? AnsiString("<unnamed>") : control.Name();
    out += ' ';
    out += control.ClassName();
    out += ' ' + AnsiString(control.Left()) + ',' + AnsiString(control.Top());
    out += ' ' + AnsiString(control.Width()) + 'x' + AnsiString(control.Height());
    out += " \"" + Escaped(control.Caption()) + "\" ";
    out += control.Visible() ? "visible" : "hidden";
    out += '\n';

    const auto* windowed = dynamic_cast<const TWinControl*>(&control);
    if (!windowed) return;
    std::vector<const TControl*> children;
    for (int i = 0; i < windowed->ControlCount(); ++i) children.push_back(windowed->Controls(i));
    std::sort(children.begin(), children.end(),
              [](const TControl* a, const TControl* b) { return a->CreationIndex() < b->CreationIndex(); });
    for (const TControl* child : children) DumpControl(*child, depth + 1, out);
}

}  // namespace

AnsiString DumpControlTree(const TWinControl& root) {
    AnsiString out;
    DumpControl(root, 0, out);
    return out;
}
