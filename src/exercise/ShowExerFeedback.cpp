// Feedback on a judged answer: "ŹLE" with the errors marked letter by letter
// (analysis) or word by word (detection), the correction prompt, "DOBRZE" or
// the correct answer, and the message that announces a level change.

#include <algorithm>
#include <cmath>

#include "data/DataModule.h"
#include "exercise/ShowExerUnit.h"
#include "status/UntControlPanel.h"

using namespace session;

namespace {

// TColor keeps blue, green and red from the high byte to the low one, so 8416, which is 0x20E0,
// means red 0xE0 with a little green 0x20.
constexpr TColor kRightWordColour = 24612;  // "DOBRZE", dark green
constexpr TColor kWrongWordColour = 8416;   // "ŹLE", red
constexpr TColor kFrameRight = 57344;       // a word frame around a right word
constexpr TColor kFrameWrong = 8416;

// The message of a level-change mark, empty for none.
AnsiString LevelChangeMessage(char mark) {
    // C asks for more practice on similar tasks, N announces harder tasks and P easier ones; an
    // unknown mark gives an empty text, not an error.
    switch (mark) {
    case 'C': return "Proszę poćwiczyć podobne zadania."_a;
    case 'N': return "Następne zadania będą trudniejsze."_a;
    case 'P': return "Następne zadania będą łatwiejsze."_a;
    default: return {};
    }
}

}  // namespace

void TKwelmorShowExer::SetResultWord(const AnsiString& text, TColor colour) {
    LResultWord->SetCaption(text);
    LResultWord->Font()->SetColor(colour);
    CentreResultLabel();
    LResultWord->SetVisible(true);
}

void TKwelmorShowExer::ShowWordFrame(int word, TColor colour) {
    TShape* frame = ShWrdFram[static_cast<std::size_t>(word)];
    frame->Pen()->SetColor(colour);
    // Neighbouring entries bound a word's cells, so the array needs one entry past the last word.
    // With starts 0, 0, 4 word 0 has no cells and its frame stays hidden, while word 1 has cells 0
    // to 3.
    const bool hasCells = wordFirstCell_[static_cast<std::size_t>(word) + 1] > wordFirstCell_[static_cast<std::size_t>(word)];
    frame->SetVisible(hasCells);
    frame->SendToBack();
}

// ---- a wrong answer ---------------------------------------------------------------------

void TKwelmorShowExer::ShowWrongAnswer() {
    const KwelmorSettings& s = Settings();
    if (s.VisualFeedback) {
        SetResultWord("ŹLE"_a, kWrongWordColour);
        controlBar_->ShowFeedback(fbZle);
    } else {
        LResultWord->SetVisible(false);
    }
    const AnsiString ping = "wav\\_ping_źle.wav"_a;
    if (s.SoundFeedback) PlaySound(ping);
    SetState(WrongAnswer);
    // A non-zero Analiza marks whole missing words by their frames and leaves all cells plain;
    // zero marks the wrong cells themselves.
    if (s.Analiza != 0) {
        MarkWrongWords();
        for (int c = 0; c < cellCount_; ++c) SetCellLook(c, TLetterGrid::StatePlain);
    } else {
        for (int c = 0; c < cellCount_; ++c) {
            const bool right = CellIsRight(c);
            SetCellLook(c, right ? TLetterGrid::StatePlain : TLetterGrid::StateWrong);
            // A right letter becomes a given one: the cursor keys skip its cell and a mouse press
            // on it is ignored, so the correction touches only the wrong letters.
            if (right) given_[static_cast<std::size_t>(c)] = true;
        }
    }
    RefitCells();
    // The wait is the longer of D5 and the sound's whole seconds: D5 of 2 with a sound of 3.7
    // seconds gives 3.
    SetDelay(std::max(CurrentDelay(D5), std::trunc(SoundSeconds(ping))));
    UpdateDisplays();
    Repaint();
}

// Case is ignored, and a cell left blank counts as wrong against a letter.
bool TKwelmorShowExer::CellIsRight(int cell) const {
    return cells_[static_cast<std::size_t>(cell)]->Text().UpperCase() ==
           expectedLetter_[static_cast<std::size_t>(cell)].UpperCase();
}

void TKwelmorShowExer::MarkWrongWords() {
    // Each missing word's frame tells whether that word is right, however
    // few other words the phrase has.
    AnsiString expected = task_.Expected.UpperCase();
    // Both strings run the missing words together without separators and are used up in step. With
    // counts 3 and 3, KOTDOM against KOTDAM compares KOT with KOT, then DOM with DAM, so only the
    // second frame is marked wrong. A blank cell adds its space to Given, which keeps the later
    // words aligned.
    AnsiString given = task_.Given.UpperCase();
    for (int i = 0; i < missingCount_; ++i) {
        const std::size_t letters = static_cast<std::size_t>(missingLetterCount_[static_cast<std::size_t>(i)]);
        const bool same = expected.substr(0, letters) == given.substr(0, letters);
        expected.erase(0, std::min(letters, expected.size()));
        given.erase(0, std::min(letters, given.size()));
        ShowWordFrame(missingWord_[static_cast<std::size_t>(i)], same ? kFrameRight : kFrameWrong);
    }
    const KwelmorSettings& s = Settings();
    GiveFirstLetterOrSyllable(s.PierwszaLit != 0, s.PierwszaSyl != 0);
}

void TKwelmorShowExer::AskForCorrection() {
    LResultWord->SetVisible(false);
    // Despite its name the field is raised by one per prompt here; a task without LevelStats is
    // not counted.
    if (task_.LevelStats) ++task_.LevelStats->CorrectionsAvg;
    LMainInfo->SetCaption("PROSZĘ POPRAWIĆ"_a);
    controlBar_->ShowFeedback(fbPoprawic);
    if (Settings().SoundFeedback) PlaySound("std\\wav\\_saycorrect.wav");
    PlaceFeedbackMessage();
    LMainInfo->SetVisible(true);
    BReplay->SetEnabled(true);
    SetDelay(CurrentDelay(D9));
    SetState(PleaseCorrect);
}

// ---- the answer shown -----------------------------------------------------------------------

void TKwelmorShowExer::ShowCorrectAnswer() {
    const KwelmorSettings& s = Settings();
    LResultWord->SetVisible(false);
    LMainInfo->SetVisible(false);
    const bool correct = task_.IsCorrect();
    if (correct) {
        if (s.VisualFeedback) {
            SetResultWord("DOBRZE", kRightWordColour);
            controlBar_->ShowFeedback(fbDobrze);
        }
        const AnsiString ping = "wav\\_ping_dobrze.wav";
        if (s.SoundFeedback) PlaySound(ping);
        SetDelay(std::max(CurrentDelay(D6), std::trunc(SoundSeconds(ping))));
    } else {
        LMainInfo->SetCaption("PRAWIDŁOWE WYKONANIE"_a);
        PlaceFeedbackMessage();
        LMainInfo->SetVisible(true);
        BReplay->SetEnabled(true);
        if (!phraseSound_.empty()) PlaySound(answerSound_);
        controlBar_->ShowFeedback(fbPrawidlowe);
        // Here the two times add up, unlike for a right answer: D6 of 3 and a sound of 4.6 seconds
        // give 7 here, but 4 there.
        SetDelay(std::trunc(SoundSeconds(answerSound_)) + CurrentDelay(D6));
    }
    SetState(AnswerShown);
    for (int c = 0; c < cellCount_; ++c) {
        SetCellLook(c, TLetterGrid::StatePlain);
        cells_[static_cast<std::size_t>(c)]->SetVisible(true);
    }
    for (int j = 0; j < wordCount_; ++j) ShowWordFrame(j, kFrameRight);
    ShowWordLabels();
    if (!correct && s.Analiza == 0) {
        for (TShape* frame : ShWrdFram) frame->SetVisible(false);
        // This must run before the loop below writes the expected letters into the cells, or every
        // cell would compare as right and no corrected letter would stand out.
        for (int c = 0; c < cellCount_; ++c) {
            const bool right = CellIsRight(c);
            SetCellLook(c, right ? TLetterGrid::StatePlain : TLetterGrid::StateRight);
            if (right) given_[static_cast<std::size_t>(c)] = true;
        }
    }
    for (int c = 0; c < cellCount_; ++c)
        cells_[static_cast<std::size_t>(c)]->SetText(expectedLetter_[static_cast<std::size_t>(c)]);
    ShowPictures();
    // Refitting skips hidden cells, so it follows both showing them and setting their final text.
    RefitCells();
    UpdateDisplays();
}

// ---- the level message ------------------------------------------------------------------------

void TKwelmorShowExer::ShowLevelChange() {
    // The mark is read before it is cleared, so one level change is announced once. No state is
    // set here: the one in force still decides how keys and clicks act.
    LMainInfo->SetCaption(LevelChangeMessage(Data().LevelChangeMark()));
    Data().ClearLevelChangeMark();
    // The messages keep this size for the rest of the session.
    messageFontSize_ = std::min(ClientHeight() / 24, ClientWidth() / 32);
    // The tighter side of the window sets the size: 1280 by 720 gives the smaller of 30 and 40, so
    // 30.
    PlaceMessage();
    LMainInfo->SetVisible(true);
    SetDelay(2 * CurrentDelay(D0));
    Timer->SetEnabled(true);
    UpdateDisplays();
}
