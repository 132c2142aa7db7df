#pragma once
// The control bar along the bottom of the exercise window: large owner-drawn
// buttons, the loudspeaker picture, the answer-time clock, a small panel of
// session figures, and one large feedback word that temporarily replaces all
// of them.  The bar knows nothing of the exercise: it builds one of fifteen
// fixed arrangements, reports clicks through handlers the window installs
// (BindClick) and shows the texts the window hands it.

#include <array>
#include <memory>

#include "text/AnsiString.h"
#include "vcl/Buttons.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

class RESDATFILE;
class CClock;

// A speed button drawn as a coloured face inside a 3-pixel rim of the bar's
// colour, with a centred caption in the canvas font and a frame over the
// face's edge.
class ControlButton : public TSpeedButton {
public:
    // The rim of the bar's colour around the face, in pixels.
    static constexpr int kRim = 3;

    explicit ControlButton(TComponent* owner);

    int FrameWidth() const { return frameWidth_; }
    // The bar fits its captions again when it sets the frame width
    // (ControlPanel::SetFrameWidth); a button alone only repaints.
    void SetFrameWidth(int width);
    TColor FrameColor() const { return frameColor_; }
    void SetFrameColor(TColor color);

    // Where a centred caption may stand, in the button's own coordinates:
    // inside the rim and inside the frame.
    TRect CaptionRoom() const;

    void Paint() override;

private:
    int frameWidth_ = 1;
    TColor frameColor_ = clBlack;
};

// Click kinds: the numbers by which the exercise window binds its handlers.
// The underlying type is fixed so that any number converts safely; numbers
// outside the list name no control.
enum ControlClickKind : int {
    ckDobrze = 0,
    ckZle = 1,
    ckMinalCzas = 2,
    ckSpeaker = 3,
    ckDalej = 4,
    ckTak = 5,
    ckNie = 6,
    ckGotowe = 7,
    ckNext = 8,
};
constexpr int kClickKindCount = 9;

// Feedback words shown by ShowFeedback; a number outside the list blanks the bar.
enum ControlFeedbackKind : int {
    fbDobrze = 0,
    fbZle = 1,
    fbMinalCzas = 2,
    fbPoprawic = 3,
    fbPrawidlowe = 4,
    fbBlank = 5,
};

class ControlPanel : public TPanel {
public:
    static constexpr int ArrangementCount = 15;
    static constexpr int InfoRowCount = 7;
    // The picture of the loudspeaker in the package.
    static const AnsiString& SpeakerPicture();

    // The bar with its own package reader opened on `packageFile`; cleared.
    ControlPanel(TComponent* owner, const AnsiString& packageFile);
    ~ControlPanel() override;

    // Information mode for the next BuildLayout: 0 none, 1 the level number
    // only, 2 every row; -1 counts as 1.
    void SetInfoMode(int mode);
    // Clears the bar and builds arrangement `type` (0 to 14; any other leaves
    // the bar empty).  areaPercent is the share of the width for the control
    // region, at least 10.
    void BuildLayout(int type, bool showSpeaker, bool showClock, int areaPercent, bool boldFeedback,
                     bool boldButtons);
    // Frees every child control, last first, and forgets every reference.
    void ClearBar();

    // Installs `handler` as the click handler of the control of that kind;
    // absent controls and unknown kinds are ignored.
    void BindClick(ControlClickKind kind, TNotifyEvent handler);

    // One feedback word on an otherwise blank bar; fbBlank blanks the bar.
    void ShowFeedback(ControlFeedbackKind kind);
    void HideFeedback();
    // Removes the feedback word and shows the children again: with force all
    // of them (clearing their hidden-on-purpose marks), else only the unmarked.
    void RestoreControls(bool force);
    void HideSpeaker();
    void ShowSpeaker();
    void ShowClock();
    void SetClockPosition(float fraction);

    void SetButtonColor(TColor color);
    // Each button's own caption colour by its name; any other button gets `otherColour`.
    void SetCaptionColors(TColor otherColour);
    void SetFrameWidth(int width);
    void SetCursors(TCursor cursor);
    // The value text of information row 1 to 7.
    void SetInfoText(int row, const AnsiString& text);

    // The pace dialog: returns the chosen pace 1, 2 or 3.
    static int AskPace(TComponent* owner, int currentPace);

    // ---- what the bar holds ----
    RESDATFILE* Package() const { return package_.get(); }
    bool BoldFeedback() const { return boldFeedback_; }
    bool BoldButtons() const { return boldButtons_; }
    // The margin factor is kept in single precision (just below 0.06); the
    // geometry multiplies that value without rounding the products to it.
    float Margin() const { return margin_; }
    int AreaPercent() const { return areaPercent_; }
    bool InfoEnabled() const { return infoEnabled_; }
    int InfoMode() const { return infoMode_; }
    // The button of a click kind (not the loudspeaker), or nullptr.
    ControlButton* Button(ControlClickKind kind) const;
    TImage* Speaker() const { return speaker_; }
    CClock* Clock() const { return clock_; }
    TLabel* FeedbackLabel() const { return feedbackLabel_; }
    TPanel* InfoPanelControl() const { return infoPanel_; }
    // Caption label of row 1 to 6 and value label of row 1 to 7, or nullptr.
    TLabel* InfoCaption(int row) const;
    TLabel* InfoValue(int row) const;
    // The control region of the last BuildLayout.
    TRect ControlRegion() const { return region_; }

    // Fits the canvas fonts of the present buttons to a box and to their own
    // buttons (the control fonts stay at size 1): each caption ends at a size
    // at which it, with a full stop's room, is narrower and lower than the
    // box and lies inside its button's CaptionRoom.
    void FitCaptions(ControlButton* const* buttons, int count, int maxWidth, int maxHeight);

    // One row of the arrangement table (defined with the table).
    struct Arrangement;

private:
    void BuildSquareItems(const Arrangement& arrangement, bool showSpeaker, bool showClock);
    ControlButton* MakeButton(ControlClickKind kind, const Arrangement& arrangement);
    void PlaceButtons(const Arrangement& arrangement, const std::array<ControlButton*, 4>& slots);
    // Fits the captions of the arrangement's buttons as PlaceButtons planned
    // it, again whenever the room inside the buttons changes.
    void FitArrangementCaptions();
    void BuildInfoPanel();
    void ApplyInfoMode();
    // Calls `visit` with every button among the bar's children.
    template <class Visit>
    void ForEachButton(Visit visit) {
        for (int i = 0; i < ControlCount(); ++i)
            if (auto* button = dynamic_cast<ControlButton*>(Controls(i))) visit(button);
    }

    bool boldFeedback_ = false;
    bool boldButtons_ = false;
    float margin_ = 0.06f;
    std::unique_ptr<RESDATFILE> package_;
    // The buttons of the current arrangement by click kind; the
    // loudspeaker's kind and absent buttons stay empty.
    std::array<ControlButton*, kClickKindCount> buttons_{};
    TImage* speaker_ = nullptr;
    CClock* clock_ = nullptr;
    TLabel* feedbackLabel_ = nullptr;
    int areaPercent_ = 10;
    bool infoEnabled_ = true;
    TPanel* infoPanel_ = nullptr;
    std::array<TLabel*, InfoRowCount - 1> infoCaptions_{};
    std::array<TLabel*, InfoRowCount> infoValues_{};
    int infoMode_ = 1;
    TRect region_;
    // Right edge left for the buttons once the square items are placed.
    int itemsRight_ = 0;
    int itemSide_ = 0;
    // How the arrangement's captions are fitted: its buttons by slot, the
    // box, and whether the others take the size fitted for slot 0.
    struct CaptionFit {
        std::array<ControlButton*, 4> bySlot{};
        TSize box;
        bool firstSlotOnly = false;
    };
    CaptionFit captionFit_;
};
