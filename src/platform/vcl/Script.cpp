#include "vcl/Script.h"

#include <memory>

#include "sys/SysUtils.h"
#include "vcl/ComponentRef.h"
#include "vcl/Forms.h"
#include "vcl/Input.h"
#include "vcl/Keys.h"

namespace {

// Polish letters and the key that gives them with AltGr.
struct PolishKey {
    unsigned char lower;
    unsigned char upper;
    WORD key;
};
constexpr PolishKey kPolishKeys[] = {
    {0xB9, 0xA5, 'A'},  // ą Ą
    {0xE6, 0xC6, 'C'},  // ć Ć
    {0xEA, 0xCA, 'E'},  // ę Ę
    {0xB3, 0xA3, 'L'},  // ł Ł
    {0xF1, 0xD1, 'N'},  // ń Ń
    {0xF3, 0xD3, 'O'},  // ó Ó
    {0x9C, 0x8C, 'S'},  // ś Ś
    {0x9F, 0x8F, 'X'},  // ź Ź
    {0xBF, 0xAF, 'Z'},  // ż Ż
};

// The key and shift state that type a character; key 0 when no key does.
struct KeyStroke {
    WORD key = 0;
    TShiftState shift;
};

KeyStroke StrokeFor(char ch) {
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 'a' && c <= 'z') return {static_cast<WORD>(c - 32), {}};
    if (c >= 'A' && c <= 'Z') return {c, {ssShift}};
    if (c >= '0' && c <= '9') return {c, {}};
    switch (c) {
    case ' ': return {VK_SPACE, {}};
    case '\r':
    case '\n': return {VK_RETURN, {}};
    case '\t': return {VK_TAB, {}};
    case '\b': return {VK_BACK, {}};
    case kEscapeChar: return {VK_ESCAPE, {}};
    case ',': return {VK_OEM_COMMA, {}};
    case '-': return {VK_OEM_MINUS, {}};
    case '.': return {VK_OEM_PERIOD, {}};
    default: break;
    }
    for (const PolishKey& p : kPolishKeys) {
        if (c == p.lower) return {p.key, {ssAlt}};
        if (c == p.upper) return {p.key, {ssAlt, ssShift}};
    }
    return {};
}

TCustomForm& ActiveFormOrThrow() {
    TCustomForm* form = kwinput::ActiveForm();
    if (!form) throw EScriptError("script: no active form takes the key");
    return *form;
}

void Require(bool delivered, const char* what) {
    if (!delivered) throw EScriptError(AnsiString("script: ") + what + " was refused (a modal form is above it)");
}

// The form and form point of a control's centre.
TCustomForm& CentreOf(const TComponentRef& ref, TPoint& point) {
    auto* control = ref.As<TControl>();
    if (!control) throw EScriptError("script: the control is gone");
    TCustomForm* form = GetParentForm(control);
    if (!form || !control->Showing())
        throw EScriptError("script: control " + control->Name() + " is not shown on a form");
    point = form->ScreenToClient(control->ClientToScreen({control->Width() / 2, control->Height() / 2}));
    return *form;
}

// A mouse delivery of the input path (press, release or click).
using MouseDelivery = bool (*)(TCustomForm&, TPoint, TMouseButton, TShiftState);

// A mouse step at the control's centre, found when the step runs.
std::function<void()> AtCentre(TControl& control, MouseDelivery deliver, const char* what, TMouseButton button,
                               TShiftState shift) {
    auto ref = std::make_shared<TComponentRef>(&control);
    return [ref, deliver, what, button, shift] {
        TPoint p;
        TCustomForm& form = CentreOf(*ref, p);
        Require(deliver(form, p, button, shift), what);
    };
}

// A mouse step at a point of the form's client area.
std::function<void()> AtPoint(TCustomForm& form, TPoint point, MouseDelivery deliver, const char* what,
                              TMouseButton button, TShiftState shift) {
    auto ref = std::make_shared<TComponentRef>(&form);
    return [ref, point, deliver, what, button, shift] {
        auto* f = ref->As<TCustomForm>();
        if (!f) throw EScriptError("script: the form is gone");
        Require(deliver(*f, point, button, shift), what);
    };
}

}  // namespace

TInputScript::TInputScript() : lastDone_(kwloop::NowMs()) { kwloop::AddSource(this); }

TInputScript::~TInputScript() { kwloop::RemoveSource(this); }

char TInputScript::KeyChar(WORD key, TShiftState shift) {
    const bool sh = shift.Contains(ssShift);
    if (shift.Contains(ssAlt)) return 0;
    if (shift.Contains(ssCtrl)) return key >= 'A' && key <= 'Z' ? ControlCharOf(static_cast<char>(key)) : 0;
    if (key >= 'A' && key <= 'Z') return static_cast<char>(sh ? key : key + 32);
    if (key >= '0' && key <= '9') return sh ? ")!@#$%^&*("[key - '0'] : static_cast<char>(key);
    if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9) return static_cast<char>('0' + key - VK_NUMPAD0);
    switch (key) {
    case VK_SPACE: return ' ';
    case VK_RETURN: return '\r';
    case VK_ESCAPE: return kEscapeChar;
    case VK_BACK: return '\b';
    case VK_TAB: return '\t';
    case VK_MULTIPLY: return '*';
    case VK_ADD: return '+';
    case VK_SUBTRACT: return '-';
    case VK_DIVIDE: return '/';
    case VK_DECIMAL: return ',';
    case VK_OEM_COMMA: return sh ? '<' : ',';
    case VK_OEM_MINUS: return sh ? '_' : '-';
    case VK_OEM_PERIOD: return sh ? '>' : '.';
    default: return 0;
    }
}

TInputScript& TInputScript::Add(Step step) {
    steps_.push_back(std::move(step));
    return *this;
}

TInputScript& TInputScript::KeyDown(WORD key, TShiftState shift) {
    return Add({0, [key, shift] { Require(kwinput::KeyDown(ActiveFormOrThrow(), key, shift), "key down"); }, {}, 0});
}

TInputScript& TInputScript::KeyPress(char key) {
    return Add({0, [key] { Require(kwinput::KeyPress(ActiveFormOrThrow(), key), "key press"); }, {}, 0});
}

TInputScript& TInputScript::KeyUp(WORD key, TShiftState shift) {
    return Add({0, [key, shift] { Require(kwinput::KeyUp(ActiveFormOrThrow(), key, shift), "key up"); }, {}, 0});
}

namespace {
// Down, press and up, all to the form active when the stroke begins.
void Stroke(WORD key, TShiftState shift, char ch) {
    TCustomForm& form = ActiveFormOrThrow();
    TComponentRef alive(&form);
    if (key) Require(kwinput::KeyDown(form, key, shift), "key down");
    if (ch && alive) kwinput::KeyPress(form, ch);
    if (key && alive) kwinput::KeyUp(form, key, shift);
}
}  // namespace

TInputScript& TInputScript::Key(WORD key, TShiftState shift) {
    return Add({0, [key, shift] { KeyNow(key, shift); }, {}, 0});
}

TInputScript& TInputScript::Type(const AnsiString& text) {
    for (char ch : text) Add({0, [ch] { TypeNow(AnsiString(1, ch)); }, {}, 0});
    return *this;
}

void TInputScript::KeyNow(WORD key, TShiftState shift) { Stroke(key, shift, KeyChar(key, shift)); }

void TInputScript::TypeNow(const AnsiString& text) {
    for (char ch : text) {
        const KeyStroke stroke = StrokeFor(ch);
        Stroke(stroke.key, stroke.shift, ch);
    }
}

TInputScript& TInputScript::MouseDown(TControl& control, TMouseButton button, TShiftState shift) {
    return Add({0, AtCentre(control, &kwinput::MouseDown, "mouse press", button, shift), {}, 0});
}

TInputScript& TInputScript::MouseUp(TControl& control, TMouseButton button, TShiftState shift) {
    return Add({0, AtCentre(control, &kwinput::MouseUp, "mouse release", button, shift), {}, 0});
}

TInputScript& TInputScript::Click(TControl& control, TMouseButton button, TShiftState shift) {
    return Add({0, AtCentre(control, &kwinput::Click, "click", button, shift), {}, 0});
}

TInputScript& TInputScript::MouseDown(TCustomForm& form, TPoint point, TMouseButton button, TShiftState shift) {
    return Add({0, AtPoint(form, point, &kwinput::MouseDown, "mouse press", button, shift), {}, 0});
}

TInputScript& TInputScript::MouseUp(TCustomForm& form, TPoint point, TMouseButton button, TShiftState shift) {
    return Add({0, AtPoint(form, point, &kwinput::MouseUp, "mouse release", button, shift), {}, 0});
}

TInputScript& TInputScript::Click(TCustomForm& form, TPoint point, TMouseButton button, TShiftState shift) {
    return Add({0, AtPoint(form, point, &kwinput::Click, "click", button, shift), {}, 0});
}

TInputScript& TInputScript::Wait(double ms) { return Add({ms, nullptr, {}, 0}); }

TInputScript& TInputScript::WaitUntil(std::function<bool()> condition, double timeoutMs) {
    return Add({0, nullptr, std::move(condition), timeoutMs});
}

TInputScript& TInputScript::Do(std::function<void()> action) { return Add({0, std::move(action), {}, 0}); }

std::optional<double> TInputScript::NextDue() {
    if (steps_.empty()) return std::nullopt;
    const Step& step = steps_.front();
    double start = lastDone_ + step.delayMs;
    if (step.condition) return step.condition() ? std::max(start, kwloop::NowMs()) : start + step.timeoutMs;
    return start;
}

void TInputScript::Fire() {
    if (steps_.empty()) return;
    // Taken off first: a step that opens a modal form runs the next steps
    // from inside that form's loop.
    Step step = std::move(steps_.front());
    steps_.pop_front();
    lastDone_ = kwloop::NowMs();
    if (!onFailure_) {
        RunStep(step);
        return;
    }
    try {
        RunStep(step);
    } catch (const EScriptError& error) {
        steps_.clear();
        onFailure_(error);
    }
}

void TInputScript::RunStep(Step& step) {
    if (step.condition) {
        if (!step.condition())
            throw EScriptError("script: condition not met within " + FormatFloat("0", step.timeoutMs) + " ms");
        return;
    }
    if (step.run) step.run();
}
