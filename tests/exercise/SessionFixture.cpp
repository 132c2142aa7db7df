/*
 * Runs whole exercise sessions on a virtual clock and turns what happens into plain values a test
 * can compare. A test writes a package into the scratch folder, creates the module over it, sets
 * options through the settings panel and then runs a session, in that order, as each step builds
 * on the one before. During the session, hooks append state changes and sounds to the traces, and
 * the host callback fills a static record. The other helpers read the window as it stands or feed
 * it input.
 */
#include "SessionFixture.h"

#include <cmath>
#include <ostream>

#include "data/ModuleCode.h"
#include "data/ModuleObjects.h"
#include "platform/image/ImageFixtures.h"
#include "status/CClockMSz.h"
#include "status/StatusFixtures.h"
#include "status/UntControlPanel.h"
#include "sys/SysUtils.h"
#include "vcl/ComCtrls.h"
#include "vcl/Input.h"
#include "vcl/Keys.h"
#include "vcl/ModalLoop.h"
#include "vcl/StdCtrls.h"
#include "win/WinApi.h"

namespace sessiontest {

Received SessionTest::received;

namespace {

// The texts behind the record's pointers may not outlast the call, so Props is copied and both
// pointers are cleared in the kept record.
void ReceiveResults(TRN_RESULTS& results) {
    ++SessionTest::received.calls;
    SessionTest::received.record = results;
    SessionTest::received.props = results.Props ? results.Props : "";
    SessionTest::received.record.Props = nullptr;
    SessionTest::received.record.Script = nullptr;
}

// Lowest byte first: 44100 (0xAC44) in 4 bytes becomes 44 AC 00 00. The buffer must already reach
// at + bytes, since nothing here grows it.
void PutLE(Bytes& b, std::size_t at, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace

PackageItem Sound(const std::string& nameUtf8, double seconds) {
    const auto size = static_cast<std::size_t>(std::lround(seconds * 88200.0));
    // The size covers header and samples together: 1.0 second gives 88200 bytes, 44 of them
    // header. Below 44 the header writes would run past the end, so 0 seconds gives a bare header
    // with a data length of 0.
    Bytes b(std::max<std::size_t>(size, 44), 0);
    std::copy_n("RIFF", 4, b.begin());
    PutLE(b, 4, static_cast<std::uint32_t>(b.size() - 8), 4);
    std::copy_n("WAVEfmt ", 8, b.begin() + 8);
    PutLE(b, 16, 16, 4);
    PutLE(b, 20, 1, 2);      // PCM
    PutLE(b, 22, 1, 2);      // mono
    PutLE(b, 24, 44100, 4);  // samples per second
    PutLE(b, 28, 88200, 4);  // bytes per second
    PutLE(b, 32, 2, 2);
    PutLE(b, 34, 16, 2);
    std::copy_n("data", 4, b.begin() + 36);
    PutLE(b, 40, static_cast<std::uint32_t>(b.size() - 44), 4);
    return {A(nameUtf8), b, 3};
}

PackageItem Picture(const std::string& nameUtf8, std::uint32_t rgb) {
    JpegParams params;
    params.width = 64;
    params.height = 64;
    Bytes samples;
    for (int i = 0; i < params.width * params.height; ++i) {
        // A lighter square in the middle, so that a picture is not one flat colour.
        const int x = i % params.width;
        const int y = i / params.width;
        const bool inner = x > 16 && x < 48 && y > 16 && y < 48;
        // 0x3060C0 gives 48, 96, 192 outside the square and 138, 186, 255 inside, where 192 + 90
        // is capped so that it cannot wrap round in a byte.
        for (int shift : {16, 8, 0}) {
            const int value = static_cast<int>((rgb >> shift) & 0xFF);
            samples.push_back(static_cast<std::uint8_t>(inner ? std::min(255, value + 90) : value));
        }
    }
    return {A(nameUtf8), WriteJpeg(params, samples), 2};
}

std::vector<PackageItem> StatusPictures() { return DrawnPackageItems(); }

std::vector<PackageItem> WindowSounds(double seconds) {
    return {
        Sound("std\\wav\\Proszę wpisać brakujące litery.wav", seconds),
        Sound("std\\wav\\_saytimeexp.wav", seconds),
        Sound("std\\wav\\_saycorrect.wav", seconds),
        Sound("wav\\_ping_dobrze.wav", seconds),
        Sound("wav\\_ping_źle.wav", seconds),
    };
}

std::string ThreeAtEachLevel(int from, int to) {
    std::string phrases;
    for (int level = from; level <= to; ++level)
        for (const char* word : {"kot", "pies", "koń"})
            phrases += "PDST " + std::to_string(level) + " 1 2 Ten " + word + " biegnie.\n";
    return phrases;
}

std::ostream& operator<<(std::ostream& out, const Transition& t) {
    return out << "{" << t.tick << ", " << static_cast<int>(t.from) << " -> " << static_cast<int>(t.to) << "}";
}

void SessionTest::SetUp() {
    sandbox.emplace("kw_session");
    kwclock::SetVirtual(EncodeDate(2026, 3, 2) + EncodeTime(9, 0, 0, 0));
    SetHeadlessScreenSize({1280, 1024});
    session::RecomputeDelays(1);
    received = Received{};
    app = std::make_unique<TApplication>();
}

// The module objects go before the application they were created with, and the folder goes last.
// Those that CreateModule never made are null, which delete accepts; clearing the globals keeps
// later code from following a dead pointer.
void SessionTest::TearDown() {
    delete KwelmorData;
    KwelmorData = nullptr;
    delete KwelmorPanelForm;
    KwelmorPanelForm = nullptr;
    delete KwelmorShowExer;
    KwelmorShowExer = nullptr;
    app.reset();
    kwclock::SetReal();
    SetHeadlessScreenSize({1280, 1024});
    sandbox.reset();
}

void SessionTest::WritePackage(const std::string& phrases, std::vector<PackageItem> items) {
    const AnsiString text = A(phrases);
    items.push_back({kw::kMaterialEntry, Bytes(text.begin(), text.end()), 1});
    ::WritePackage(IncludeTrailingPathDelimiter(sandbox->Dir().string()) + kw::kPackageFileName, items);
}

// Needs the package in place first. On failure the data module stays in its global for the test to
// look at, but neither window is created, so Window() must not be used then.
bool SessionTest::CreateModule() {
    KwelmorData = Create<TKwelmorData>(app.get(), IncludeTrailingPathDelimiter(sandbox->Dir().string()));
    if (KwelmorData->Failed() != 0) return false;
    KwelmorShowExer = Create<TKwelmorShowExer>(app.get());
    KwelmorPanelForm = Create<TKwelmorPanelForm>(app.get());
    KwelmorData->SetSettingsPanel(KwelmorPanelForm->Panel_Kwelmor);
    KwelmorData->SetCallback(ReceiveResults);
    // The seed the module took from the clock, again, so that every test draws alike.
    TKwelmorData::SeedRandom(1);
    KwelmorShowExer->OnStateChange = [this](session::State from, session::State to) {
        if (from != to) transitions.push_back({Tick(), from, to});
    };
    KwelmorShowExer->OnSound = [this](const AnsiString& name) { sounds.emplace_back(Tick(), name.ToUtf8()); };
    return true;
}

void SessionTest::Check(const char* box, bool checked) const { Control<TCheckBox>(box)->SetChecked(checked); }

void SessionTest::SetEdit(const char* edit, int value) const { Control<TEdit>(edit)->SetText(IntToStr(value)); }

// Paces count from 1, list items from 0.
void SessionTest::SetPace(int pace) const { Control<TComboBox>("CBSzybkosc")->SetItemIndex(pace - 1); }

// Traces and start time are reset before the window opens, because its hooks write into them with
// times relative to that start. A second run in one test thus keeps only its own trace, while
// received and counted carry on.
int SessionTest::RunSession(TInputScript& script) {
    (void)script;
    transitions.clear();
    sounds.clear();
    sessionStartMs = kwloop::NowMs();
    return KwelmorShowExer->ShowModal();
}

// A tick is 100 ms, rounded to the nearest: 1240 ms is tick 12 and 1250 ms is tick 13.
int SessionTest::Tick() const { return static_cast<int>(std::lround((kwloop::NowMs() - sessionStartMs) / 100.0)); }

std::vector<session::State> SessionTest::States() const {
    std::vector<session::State> states;
    for (const Transition& t : transitions) states.push_back(t.to);
    return states;
}

// n is counted down only on an entry into the wanted state: with n = 1 the first entry lowers it
// to 0 and the second returns its tick.
int SessionTest::EnteredAt(session::State state, int n) const {
    for (const Transition& t : transitions)
        if (t.to == state && t.from != state && n-- == 0) return t.tick;
    return -1;
}

std::vector<std::string> SessionTest::Sounds() const {
    std::vector<std::string> names;
    for (const auto& sound : sounds) names.push_back(sound.second);
    return names;
}

std::vector<std::string> SessionTest::Messages() {
    std::vector<std::string> texts;
    for (const auto& call : winapi::RecordedMessageBoxes()) texts.push_back(AnsiString(call.text).ToUtf8());
    return texts;
}

std::string SessionTest::MainInfo() const {
    return Window().LMainInfo->Visible() ? Window().LMainInfo->Caption().ToUtf8() : "";
}

std::string SessionTest::ResultWord() const {
    return Window().LResultWord->Visible() ? Window().LResultWord->Caption().ToUtf8() : "";
}

std::string SessionTest::BarFeedback() const {
    TLabel* label = Window().Bar() ? Window().Bar()->FeedbackLabel() : nullptr;
    return label && label->Visible() ? label->Caption().ToUtf8() : "";
}

// Hidden cells are included here, unlike in Screen().
std::string SessionTest::CellTexts() const {
    AnsiString text;
    for (int c = 0; c < Window().CellCount(); ++c) text += Window().Cell(c).Text();
    return text.ToUtf8();
}

std::string SessionTest::CellLooks() const {
    std::string looks;
    for (int c = 0; c < Window().CellCount(); ++c) looks += static_cast<char>('0' + Window().Cell(c).State());
    return looks;
}

void SessionTest::PressNow(WORD key, TShiftState shift) {
    const char ch = TInputScript::KeyChar(key, shift);
    kwinput::KeyDown(key, shift);
    if (ch) kwinput::KeyPress(ch);
    kwinput::KeyUp(key, shift);
}

std::string SessionTest::Screen() const {
    const TKwelmorShowExer& w = Window();
    std::string text;
    const auto& words = w.Task().Words;
    // Cells are numbered through the whole phrase, so the count runs on from one missing word to
    // the next.
    int cell = 0;
    for (int j = 0; j < static_cast<int>(words.size()) && j < TKwelmorShowExer::kMaxWords; ++j) {
        const TLabel* label = w.LWord[static_cast<std::size_t>(j)];
        const auto& missing = w.Task().Missing;
        std::string word;
        if (std::find(missing.begin(), missing.end(), j) != missing.end()) {
            // Trailing marks have no cells; they come from the label, so "kot." reads as "[kot]."
            // once filled.
            const int letters = static_cast<int>(StripTrailingMarks(words[static_cast<std::size_t>(j)]).size());
            std::string cells;
            // A hidden cell still moves the count on, or the next missing word would read this
            // one's cells.
            for (int k = 0; k < letters && cell < w.CellCount(); ++k, ++cell)
                if (w.Cell(cell).IsVisible()) cells += w.Cell(cell).Text().ToUtf8();
            if (!cells.empty()) word = "[" + cells + "]";
        }
        if (label->Visible()) word += label->Caption().ToUtf8();
        if (word.empty()) continue;
        text += (text.empty() ? "" : " ") + word;
    }
    // Gives for example "Ten [kot] biegnie. | pictures 1 | keyboard", or "| keyboard" alone when
    // no word shows.
    auto add = [&text](const std::string& part) { text += (text.empty() ? "| " : " | ") + part; };
    int pictures = 0;
    for (const TImage* image : w.Image) pictures += image->Visible() ? 1 : 0;
    if (pictures > 0) add("pictures " + std::to_string(pictures));
    if (w.KbdPanel->Visible()) add("keyboard");
    if (!ResultWord().empty()) add(ResultWord());
    if (!MainInfo().empty()) add(MainInfo());
    return text;
}

void SessionTest::ClickOn(const TControl& control) {
    TCustomForm* form = GetParentForm(&control);
    // Goes by way of screen coordinates because the control may sit inside a panel, whose origin
    // is not the form's.
    const TPoint centre = form->ScreenToClient(control.ClientToScreen({control.Width() / 2, control.Height() / 2}));
    kwinput::Click(*form, centre);
}

void SessionTest::TypeNow(const AnsiString& text) {
    struct PolishKey {
        const char* letter;
        WORD key;
    };
    // Alt goes with the base letter, except that ź takes X because Z already stands for ż.
    static const PolishKey polish[] = {{"ą", 'A'}, {"ć", 'C'}, {"ę", 'E'}, {"ó", 'O'}, {"ń", 'N'},
                                       {"ś", 'S'}, {"ż", 'Z'}, {"ź", 'X'}, {"ł", 'L'}};
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 'a' && c <= 'z') {
            PressNow(static_cast<WORD>(c - 32));
            continue;
        }
        if (c >= 'A' && c <= 'Z') {
            PressNow(c, {ssShift});
            continue;
        }
        bool found = false;
        for (const PolishKey& p : polish) {
            const AnsiString lower = A(p.letter);
            if (lower[0] == ch) PressNow(p.key, {ssAlt});
            if (lower.UpperCase()[0] == ch) PressNow(p.key, {ssAlt, ssShift});
            found = found || lower[0] == ch || lower.UpperCase()[0] == ch;
        }
        // Spaces, digits and marks arrive as a character alone, with no key down or up.
        if (!found) kwinput::KeyPress(ch);
    }
}

// The letters are all gathered before the first is typed, so the window's reaction to a key cannot
// change the choice of cells. With "kot" expected and its first cell given, it types "ot", or "xx"
// for a wrong answer.
void SessionTest::AnswerNow(bool right) const {
    AnsiString letters;
    for (int c = 0; c < Window().CellCount(); ++c)
        if (!Window().Given(c)) letters += right ? Window().Task().Expected.substr(static_cast<std::size_t>(c), 1) : "x";
    TypeNow(letters);
}

TRN_RESULTS SessionTest::Counted() {
    TRN_RESULTS summary;
    KwelmorData->BuildSummary(summary);
    summary.Props = summary.Script = nullptr;
    return summary;
}

// Only queues steps that run later, during the session. The counts must be taken before Esc ends
// it, and earlier steps must have moved past TaskLoaded, or the wait is met by the current task.
TInputScript& SessionTest::EndAtTheNextTask(TInputScript& script) {
    return Until(script, session::TaskLoaded).Do([this] { counted = Counted(); }).Key(VK_ESCAPE);
}

// The condition reads the global each time it is tested and is false while no window exists.
TInputScript& SessionTest::Until(TInputScript& script, session::State state, double seconds) {
    return script.WaitUntil([state] { return KwelmorShowExer && KwelmorShowExer->State() == state; }, seconds * 1000);
}

}  // namespace sessiontest
