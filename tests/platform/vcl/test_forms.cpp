// Forms: creation order, modal showing, closing, nested dialogs, the
// module-wide objects and message boxes.

#include <string>
#include <vector>

#include "FormsFixture.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Input.h"
#include "vcl/Keys.h"
#include "vcl/Script.h"
#include "vcl/StdCtrls.h"

namespace {

// A dialog with OK (default) and Cancel (cancel) buttons and one edit.
struct Dialog {
    // The owner passed in owns the form and the form owns its controls, so a Dialog is just a set
    // of pointers and deletes nothing itself. The edit is made first and so comes first in the tab
    // order: it has the focus when the form opens, which the typing and focus tests rely on.
    explicit Dialog(TComponent* owner) : form(new TForm(owner)) {
        form->SetBorderStyle(bsDialog);
        form->SetClientWidth(300);
        form->SetClientHeight(120);
        edit = new TEdit(form);
        edit->SetParent(form);
        edit->SetBounds(10, 10, 200, 24);
        ok = AddButton("OK", mrOk, 10);
        ok->SetDefault(true);
        cancel = AddButton("Anuluj", mrCancel, 100);
        cancel->SetCancel(true);
    }
    // The constructor argument settles who deletes the button, SetParent where it is shown. A
    // result other than mrNone asks the modal form to close when the button is pressed; mrNone
    // leaves it open, so a test can hang its own OnClick on it.
    TButton* AddButton(const char* caption, TModalResult result, int left) {
        auto* b = new TButton(form);
        b->SetParent(form);
        b->SetCaption(caption);
        b->SetModalResult(result);
        b->SetBounds(left, 80, 75, 25);
        return b;
    }
    TForm* form;
    TEdit* edit;
    TButton* ok;
    TButton* cancel;
};

// Logs what OnCreate finds. The handler is set in the constructor body and "constructor" is logged
// after it, so the order of the entries shows that OnCreate waits for the whole body and does not
// run when it is assigned.
class Recorder : public TForm {
public:
    explicit Recorder(TComponent* owner) : TForm(owner) {
        label = new TLabel(this);
        OnCreate = [this](TObject*) { log.push_back(label ? "create after label" : "create without label"); };
        log.push_back("constructor");
    }
    TLabel* label = nullptr;
    std::vector<std::string> log;
};

class RecorderData : public TDataModule {
public:
    explicit RecorderData(TComponent* owner, int value) : TDataModule(owner), value(value) {
        // this->value names the member; a bare value would mean the constructor's parameter, which
        // the lambda does not capture.
        OnCreate = [this](TObject*) { seen = this->value; };
    }
    int value;
    int seen = 0;
};

// The constructor succeeds and the exception comes from the later OnCreate, so C++ does not
// destroy the form by itself as it would after a throwing constructor; whoever runs OnCreate has
// to delete it.
class FailingForm : public TForm {
public:
    explicit FailingForm(TComponent* owner) : TForm(owner) {
        OnCreate = [](TObject*) { throw Exception("no package"); };
    }
};

}  // namespace

TEST_F(FormsTest, OnCreateRunsAfterTheConstructorBody) {
    auto* form = Create<Recorder>(&app);
    EXPECT_EQ(form->log, (std::vector<std::string>{"constructor", "create after label"}));
    form->DoCreate();
    EXPECT_EQ(form->log.size(), 2u) << "OnCreate runs once";

    auto* data = Create<RecorderData>(&app, 42);
    EXPECT_EQ(data->seen, 42);

    Recorder* viaApp = nullptr;
    // CreateForm fills the variable it is given. The Recorder made earlier through Create has the
    // same owner, yet it did not become the main form.
    app.CreateForm(viaApp);
    ASSERT_NE(viaApp, nullptr);
    EXPECT_EQ(viaApp->log.back(), "create after label");
    EXPECT_EQ(app.MainForm(), viaApp) << "the first form made by CreateForm is the main form";
}

TEST_F(FormsTest, FailingOnCreateDestroysTheObject) {
    int before = Screen->FormCount();
    FailingForm* ref = nullptr;
    EXPECT_THROW(app.CreateForm(ref), Exception);
    EXPECT_EQ(ref, nullptr);
    EXPECT_THROW(Create<FailingForm>(&app), Exception);
    EXPECT_EQ(Screen->FormCount(), before);
    // An empty list shows that both failed forms also left their owner, the one from CreateForm
    // and the one from Create.
    EXPECT_EQ(app.ComponentCount(), 0);
}

TEST_F(FormsTest, ButtonWithModalResultEndsShowModal) {
    Dialog dlg(&app);
    std::vector<std::string> events;
    dlg.form->OnShow = [&](TObject*) { events.push_back("show"); };
    dlg.form->OnHide = [&](TObject*) { events.push_back("hide"); };
    dlg.form->OnClose = [&](TObject*, TCloseAction& a) {
        events.push_back("close");
        EXPECT_EQ(a, caHide);
    };
    TInputScript script;
    // The script is filled before ShowModal because that call does not return until the form
    // closes; the steps run inside its loop. Wait moves virtual time to 250 and nothing after the
    // click moves it further, which is why Elapsed can be compared exactly.
    script.Wait(250).Do([&] { EXPECT_TRUE(dlg.form->Modal()); }).Click(*dlg.ok);
    EXPECT_EQ(dlg.form->ShowModal(), mrOk);
    EXPECT_EQ(events, (std::vector<std::string>{"show", "close", "hide"}));
    EXPECT_FALSE(dlg.form->Visible());
    EXPECT_FALSE(dlg.form->Modal());
    EXPECT_DOUBLE_EQ(Elapsed(), 250);
    EXPECT_TRUE(script.Finished());
}

TEST_F(FormsTest, SetModalResultFromATimerEndsShowModal) {
    TForm* form = new TForm(&app);
    auto* timer = new TTimer(form);
    timer->SetInterval(100);
    int ticks = 0;
    timer->OnTimer = [&](TObject*) {
        if (++ticks == 5) form->SetModalResult(mrYes);
    };
    EXPECT_EQ(form->ShowModal(), mrYes);
    EXPECT_EQ(ticks, 5);
    EXPECT_NEAR(Elapsed(), 500, 0.01);
}

TEST_F(FormsTest, CloseQueryCanRefuseClosing) {
    Dialog dlg(&app);
    bool allow = false;
    int asked = 0, closed = 0;
    // A refusal here stops the closing before OnClose. Three requests, by Close, by the OK button
    // and by Close again, therefore ask three times but close once.
    dlg.form->OnCloseQuery = [&](TObject*, bool& canClose) {
        ++asked;
        canClose = allow;
    };
    dlg.form->OnClose = [&](TObject*, TCloseAction&) { ++closed; };
    TInputScript script;
    script.Do([&] { dlg.form->Close(); })
        .Wait(10)
        .Click(*dlg.ok)
        .Wait(10)
        .Do([&] {
            EXPECT_TRUE(dlg.form->Visible()) << "refused twice, still open";
            // The OK button had set mrOk. The refusal has to put the result back to mrNone, or the
            // modal loop would still have a reason to end.
            EXPECT_EQ(dlg.form->ModalResult(), mrNone);
            allow = true;
            dlg.form->Close();
        });
    EXPECT_EQ(dlg.form->ShowModal(), mrCancel) << "closing a modal form gives mrCancel";
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(closed, 1);
}

TEST_F(FormsTest, OnCloseWithCaNoneKeepsTheModalFormOpen) {
    Dialog dlg(&app);
    int attempts = 0;
    dlg.form->OnClose = [&](TObject*, TCloseAction& action) {
        // caNone cancels this one attempt only. Each Esc presses the cancel button and asks anew,
        // so the second one, at 5, closes the form.
        if (++attempts == 1) action = caNone;
    };
    TInputScript script;
    script.Key(VK_ESCAPE).Wait(5).Key(VK_ESCAPE);
    EXPECT_EQ(dlg.form->ShowModal(), mrCancel);
    EXPECT_EQ(attempts, 2);
    EXPECT_DOUBLE_EQ(Elapsed(), 5);
}

TEST_F(FormsTest, NestedModalDialogsTakeTheInputInTurn) {
    Dialog outer(&app);
    Dialog inner(&app);
    TModalResult innerResult = mrNone;
    auto* open = outer.AddButton("Więcej", mrNone, 190);
    // The inner ShowModal runs inside the click handler, so the script's next steps run in the
    // inner loop while this click is still unfinished. innerResult is set only once the inner
    // dialog has closed.
    open->OnClick = [&](TObject*) { innerResult = inner.form->ShowModal(); };

    TInputScript script;
    script.Click(*open)
        .Do([&] {
            EXPECT_EQ(Screen->ActiveForm(), inner.form);
            // The point lies on the outer OK button, which spans 10 to 85 across and 80 to 105
            // down, so without the modal form above it this click would press OK.
            EXPECT_FALSE(kwinput::Click(*outer.form, {20, 90})) << "the outer form is below a modal one";
            EXPECT_FALSE(kwinput::AcceptsInput(*outer.form));
        })
        .Type("abc")
        .Key(VK_RETURN)  // the inner dialog's default button
        .Do([&] {
            EXPECT_EQ(Screen->ActiveForm(), outer.form);
            EXPECT_EQ(TWinControl::FocusedControl(), open) << "focus back where it was";
        })
        .Key(VK_ESCAPE);  // now the outer dialog's cancel button
    EXPECT_EQ(outer.form->ShowModal(), mrCancel);
    EXPECT_EQ(innerResult, mrOk);
    EXPECT_EQ(inner.edit->Text(), "abc");
    EXPECT_EQ(outer.edit->Text(), "");
}

TEST_F(FormsTest, ShowModalOnAVisibleFormIsRefused) {
    TForm* form = new TForm(&app);
    form->Show();
    EXPECT_THROW(form->ShowModal(), EInvalidOperation);
}

TEST_F(FormsTest, VirtualTimeWithNothingToDoRaisesInsteadOfHanging) {
    TForm* form = new TForm(&app);
    // No timer and no script is pending, so virtual time has no next moment to jump to and nothing
    // could end the loop. The try block, unlike EXPECT_THROW, lets the message be checked too.
    try {
        form->ShowModal();
        FAIL() << "expected an exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, "virtual time has nothing left to do");
    }
    // The exception leaves through ShowModal, which must undo its modal state on that path as
    // well, not just after a normal close.
    EXPECT_FALSE(form->Visible());
    EXPECT_FALSE(form->Modal());
    EXPECT_EQ(Screen->ActiveForm(), nullptr);
}

TEST_F(FormsTest, ClosingTheMainFormEndsRun) {
    TForm* main = nullptr;
    app.CreateForm(main);
    TInputScript script;
    script.Wait(1000).Do([&] {
        EXPECT_TRUE(main->Visible()) << "Run shows the main form";
        main->Close();
    });
    app.Run();
    EXPECT_TRUE(app.Terminated());
    EXPECT_DOUBLE_EQ(Elapsed(), 1000);
}

TEST_F(FormsTest, CaFreeReleasesTheFormFromTheLoop) {
    TForm* main = nullptr;
    app.CreateForm(main);
    TForm* tool = new TForm(&app);
    tool->OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
    TComponentRef ref(tool);
    TInputScript script;
    // The check comes one step after Close because the loop frees the form on a later pass. The
    // main form stays open until the last step, since closing it would end Run.
    script.Do([&] { tool->Show(); })
        .Do([&] { tool->Close(); })
        .Do([&] { EXPECT_EQ(ref.Get(), nullptr) << "gone at the next pass"; })
        .Do([&] { main->Close(); });
    app.Run();
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST_F(FormsTest, ModuleWideObjectsCanBeReplacedAndPutBack) {
    EXPECT_EQ(Application, &app);
    EXPECT_EQ(Screen, app.OwnScreen());
    EXPECT_EQ(Mouse, app.OwnMouse());
    {
        TApplication host;
        EXPECT_EQ(Application, &app) << "a second application does not push itself in";
        TApplication* own = InstallApplication(&host);
        TScreen* ownScreen = InstallScreen(host.OwnScreen());
        TMouse* ownMouse = InstallMouse(host.OwnMouse());
        EXPECT_EQ(own, &app);
        EXPECT_EQ(ownScreen, app.OwnScreen());
        EXPECT_EQ(ownMouse, app.OwnMouse());
        EXPECT_EQ(Application, &host);
        EXPECT_EQ(Screen, host.OwnScreen());

        // The form list and the active form are the process's, whichever
        // screen object asks.
        TForm* form = new TForm(&host);
        form->Show();
        EXPECT_EQ(Screen->ActiveForm(), form);
        EXPECT_EQ(ownScreen->ActiveForm(), form);
        Screen->SetCursor(crNone);
        EXPECT_EQ(ownScreen->Cursor(), crDefault) << "each screen object has its own cursor";

        // The old objects go back while host still exists, as the end of the block destroys it.
        // The returned pointers are the host's own, so nothing had replaced them in between.
        EXPECT_EQ(InstallApplication(own), &host);
        EXPECT_EQ(InstallScreen(ownScreen), host.OwnScreen());
        EXPECT_EQ(InstallMouse(ownMouse), host.OwnMouse());
    }
    EXPECT_EQ(Application, &app);
    EXPECT_EQ(Screen->ActiveForm(), nullptr) << "the host's form died with it";
    EXPECT_EQ(Screen->Width(), 1280);
    EXPECT_EQ(Screen->Height(), 1024);
    Mouse->SetCursorPos({5, 7});
    EXPECT_EQ(Mouse->CursorPos(), (TPoint{5, 7}));
}

TEST_F(FormsTest, MessageBoxAnswersByDefaultAndFocusStays) {
    Dialog dlg(&app);
    int enters = 0, exits = 0;
    dlg.edit->OnEnter = [&](TObject*) { ++enters; };
    dlg.edit->OnExit = [&](TObject*) { ++exits; };
    int answer = 0;
    dlg.edit->OnKeyDown = [&](TObject*, WORD& key, TShiftState) {
        // Of Yes and No, MB_DEFBUTTON2 makes No the default, hence IDNO with no key pressed for
        // the box. answer starts at 0, which is no button's value, so a box that never ran would
        // show.
        if (key == VK_F1) answer = Application->MessageBox("Czy zapisać?"_a, "Pytanie"_a, MB_YESNO | MB_DEFBUTTON2);
    };
    TInputScript script;
    script.Key(VK_F1).Do([&] { EXPECT_EQ(TWinControl::FocusedControl(), dlg.edit); }).Key(VK_ESCAPE);
    dlg.form->ShowModal();
    EXPECT_EQ(answer, IDNO);
    ASSERT_EQ(winapi::RecordedMessageBoxes().size(), 1u);
    EXPECT_EQ(winapi::RecordedMessageBoxes()[0].text, "Czy zapisać?"_a);
    EXPECT_EQ(enters, 1) << "entered once when the dialog opened";
    EXPECT_EQ(exits, 0) << "a message box does not take the focus away";
}

TEST_F(FormsTest, MessageBoxFromOnExitDoesNotDisturbTheFocusMove) {
    Dialog dlg(&app);
    std::vector<std::string> log;
    // The box comes up in the middle of a focus move, between this OnExit and the OK button's
    // OnEnter. The move must still finish, with each event once and in that order.
    dlg.edit->OnExit = [&](TObject*) {
        log.push_back("exit edit");
        Application->MessageBox("Nieprawidłowa wartość"_a, "Błąd"_a, MB_OK | MB_ICONERROR);
    };
    dlg.ok->OnEnter = [&](TObject*) { log.push_back("enter ok"); };
    TInputScript script;
    script.Key(VK_TAB).Do([&] { EXPECT_EQ(TWinControl::FocusedControl(), dlg.ok); }).Key(VK_ESCAPE);
    dlg.form->ShowModal();
    EXPECT_EQ(log, (std::vector<std::string>{"exit edit", "enter ok"}));
    EXPECT_EQ(winapi::RecordedMessageBoxes().size(), 1u);
}

TEST_F(FormsTest, BorderStylesGiveTheClientArea) {
    struct Case {
        TFormBorderStyle style;
        int frame;
        int caption;
    };
    const Case cases[] = {{bsNone, 0, 0}, {bsSingle, 3, 19}, {bsDialog, 3, 19}, {bsSizeable, 4, 19}};
    // The frame counts on both sides, the caption only at the top. For bsSizeable the client area
    // is 400 - 8 = 392 by 300 - 8 - 19 = 273 and starts at 104, 73. Setting the client size works
    // backwards: 608 by 420 gives 616 by 447 outside.
    for (const Case& c : cases) {
        TForm form(nullptr);
        form.SetBorderStyle(c.style);
        form.SetBounds(100, 50, 400, 300);
        EXPECT_EQ(form.ClientWidth(), 400 - 2 * c.frame);
        EXPECT_EQ(form.ClientHeight(), 300 - 2 * c.frame - c.caption);
        EXPECT_EQ(form.ClientOrigin(), (TPoint{100 + c.frame, 50 + c.frame + c.caption}));
        form.SetClientWidth(608);
        form.SetClientHeight(420);
        EXPECT_EQ(form.Width(), 608 + 2 * c.frame);
        EXPECT_EQ(form.Height(), 420 + 2 * c.frame + c.caption);
    }
}

TEST_F(FormsTest, MaximisedBorderlessFormCoversTheScreenAndResizes) {
    TForm* form = new TForm(&app);
    form->SetBorderStyle(bsNone);
    form->SetBounds(10, 20, 300, 200);
    std::vector<TSize> sizes;
    form->OnResize = [&](TObject*) { sizes.push_back({form->ClientWidth(), form->ClientHeight()}); };
    form->SetWindowState(wsMaximized);
    EXPECT_EQ(form->BoundsRect(), Rect(0, 0, 1280, 1024));
    form->SetWindowState(wsNormal);
    EXPECT_EQ(form->BoundsRect(), Rect(10, 20, 310, 220));
    form->SetLeft(50);  // a move is no resize
    EXPECT_EQ(sizes, (std::vector<TSize>{{1280, 1024}, {300, 200}}));
}

TEST_F(FormsTest, ScreenCentredFormIsCentredWhenFirstShown) {
    TForm* form = new TForm(&app);
    form->SetBounds(0, 0, 400, 300);
    form->SetPosition(poScreenCenter);
    // The position takes effect at Show, which moves the form from 0, 0 to 440, 362.
    form->Show();
    EXPECT_EQ(form->Left(), (1280 - 400) / 2);
    EXPECT_EQ(form->Top(), (1024 - 300) / 2);
    EXPECT_TRUE(form->Active());
}

TEST_F(FormsTest, BorderWidthInsetsTheClientAreaAndKeepsTheOuterSize) {
    TForm form(nullptr);
    form.SetBorderStyle(bsDialog);
    form.SetBounds(100, 50, 400, 300);
    form.SetBorderWidth(8);
    EXPECT_EQ(form.BoundsRect(), Rect(100, 50, 500, 350));
    // Frame and border width add up to 11 on each side, so the client area is 378 by 259. It
    // starts at 100 + 11 and 50 + 11 + 19, that is at 111, 80, where the edit at 0, 0 lands.
    EXPECT_EQ(form.ClientWidth(), 400 - 2 * (3 + 8));
    EXPECT_EQ(form.ClientHeight(), 300 - 2 * (3 + 8) - 19);
    EXPECT_EQ(form.ClientOrigin(), (TPoint{100 + 3 + 8, 50 + 3 + 8 + 19}));
    auto* edit = new TEdit(&form);
    edit->SetParent(&form);
    edit->SetBounds(0, 0, 50, 20);
    EXPECT_EQ(edit->ClientToScreen({0, 0}), (TPoint{111, 80}));
}

TEST_F(FormsTest, AutoSizeFitsTheClientAreaToTheVisibleChildren) {
    TForm* form = new TForm(&app);
    form->SetBorderStyle(bsDialog);
    form->SetBorderWidth(8);
    form->SetClientWidth(608);
    form->SetClientHeight(420);
    std::vector<TSize> resizes;
    form->OnResize = [&](TObject*) { resizes.push_back({form->ClientWidth(), form->ClientHeight()}); };
    form->SetAutoSize(true);
    EXPECT_EQ(form->ClientWidth(), 608) << "no visible child: the size stays";

    auto* panel = new TPanel(form);
    // The panel counts as soon as it has a parent, still with the size it was built with: the form
    // first shrinks to 185 by 41 and reaches 608 by 420 again only after SetBounds.
    panel->SetParent(form);
    panel->SetBounds(0, 0, 608, 420);
    auto* button = new TButton(form);
    button->SetParent(form);
    button->SetBounds(528, 428, 80, 25);
    EXPECT_EQ(form->ClientWidth(), 608);
    EXPECT_EQ(form->ClientHeight(), 453);
    EXPECT_EQ(form->Width(), 608 + 2 * (3 + 8));
    EXPECT_EQ(form->Height(), 453 + 2 * (3 + 8) + 19);

    // It grows and shrinks with the children; hidden ones do not count.
    button->SetLeft(600);
    EXPECT_EQ(form->ClientWidth(), 680);
    button->Hide();
    EXPECT_EQ(form->ClientWidth(), 608);
    EXPECT_EQ(form->ClientHeight(), 420);
    button->Show();
    delete button;
    EXPECT_EQ(form->ClientHeight(), 420);
    // Resizing by code snaps back; moving is kept.
    form->SetBounds(5, 6, 100, 100);
    EXPECT_EQ(form->BoundsRect().Left, 5);
    EXPECT_EQ(form->ClientWidth(), 608);
    EXPECT_EQ(form->ClientHeight(), 420);
    // OnResize saw each fitted size once and never the snapped-back one.
    const std::vector<TSize> expected{{185, 41}, {608, 420}, {608, 453}, {680, 453},
                                      {608, 420}, {680, 453}, {608, 420}};
    // In order: the panel gets its parent, then its bounds; the button gets its bounds, moves to
    // 600, is hidden, shown and deleted. Giving the button its parent adds no entry, because at
    // first it lies within the panel, and SetBounds on the form adds none because the fitted size
    // comes out unchanged.
    EXPECT_EQ(resizes, expected);
}

TEST_F(FormsTest, BorderIconsDefaultToAllButHelp) {
    TForm form(nullptr);
    EXPECT_EQ(form.BorderIcons(), (TBorderIcons{biSystemMenu, biMinimize, biMaximize}));
    form.SetBorderIcons({biSystemMenu});
    EXPECT_TRUE(form.BorderIcons().Contains(biSystemMenu));
    EXPECT_FALSE(form.BorderIcons().Contains(biMinimize));
}
