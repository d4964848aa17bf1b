// The main window as the program builds it from its resources: its layout
// checked against the real window, and its handlers driven by real mouse
// messages with their button flags.
#include "app/main.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32/application.h"
#include "tests/support/window_queries.h"

namespace {

using TStrings = std::vector<std::string>;

// Reads at most 255 characters; a longer text comes back cut off.
std::string WindowText(HWND Window)
{
    wchar_t Text[256] = {};
    GetWindowTextW(Window, Text, 256);
    std::string Narrow;
    for (const wchar_t* C = Text; *C != 0; ++C)
        Narrow += static_cast<char>(*C);  // the texts here are ASCII
    return Narrow;
}

TStrings ListItems(HWND List)
{
    TStrings Items;
    const auto Count = static_cast<int>(SendMessageW(List, CB_GETCOUNT, 0, 0));
    for (int I = 0; I < Count; ++I) {
        wchar_t Item[256] = {};
        // CB_GETLBTEXT is not told the size of the buffer, so an entry must stay below 256
        // characters.
        SendMessageW(List, CB_GETLBTEXT, I, reinterpret_cast<LPARAM>(Item));
        std::string Narrow;
        for (const wchar_t* C = Item; *C != 0; ++C)
            Narrow += static_cast<char>(*C);
        Items.push_back(Narrow);
    }
    return Items;
}

// The main window, hidden unless a test shows it (a shown window takes two
// seconds to go under Wine without a window manager).
class MainWindow : public testing::Test {
protected:
    // Runs before each test, so drags, list choices and timer intervals of one test do not reach
    // the next.
    void SetUp() override
    {
        Form = std::make_unique<TForm1>(nullptr);
        Window = Form->Handle();
    }

    // A mouse message at (X, Y) relative to View's top left.
    void Send(UINT Msg, WPARAM Keys, const TControl* View, int X, int Y)
    {
        // The views have no window of their own, so the message goes to the form with the view's
        // offset added: (30, 40) in Paintbox1 at (8, 72) arrives as (38, 112). SendMessageW
        // returns only after the message is handled, so the state can be checked right away.
        SendMessageW(Window, Msg, Keys, At(View->Left() + X, View->Top() + Y));
    }

    // One move jumps straight to the target. It must carry MK_LBUTTON, since the handlers go by
    // the button flags of the move itself; the release reports no button as held.
    void Drag(const TControl* View, int FromX, int FromY, int ToX, int ToY)
    {
        Send(WM_LBUTTONDOWN, MK_LBUTTON, View, FromX, FromY);
        Send(WM_MOUSEMOVE, MK_LBUTTON, View, ToX, ToY);
        Send(WM_LBUTTONUP, 0, View, ToX, ToY);
    }

    // The user choosing the next entry of a list with the keyboard.
    void ChooseNext(TComboBox* List) { SendMessageW(List->Handle(), WM_KEYDOWN, VK_DOWN, 0); }

    const TCalibration& State() const { return Form->Calibration(); }

    std::unique_ptr<TForm1> Form;
    HWND Window = nullptr;
};

// Compares spelling and order exactly, including the uneven "Paintbox1" and "PaintBox2".
TEST_F(MainWindow, HoldsTheStoredComponentsInStoredOrder)
{
    TStrings Names;
    for (int I = 0; I < Form->ComponentCount(); ++I)
        Names.push_back(Form->Components(I)->Name());
    EXPECT_EQ(Names, (TStrings{"Paintbox1", "PaintBox2", "Label1", "Label2", "Bevel1", "Bevel2", "Label4", "Label5",
                               "Bevel3", "Bevel4", "Label3", "AlgorythmComboBox", "Button1", "AntialiasingCombobox",
                               "RefreshPaintboxTimer", "XPManifest1"}));
    EXPECT_EQ(Form->Name(), "Form1");
}

TEST_F(MainWindow, TheWindowIsAsStored)
{
    Form->Show();
    EXPECT_EQ(WindowText(Window), "Eckenrichter");
    const auto Style = static_cast<DWORD>(GetWindowLongW(Window, GWL_STYLE));
    EXPECT_TRUE(Style & WS_CAPTION);
    EXPECT_TRUE(Style & WS_SYSMENU);
    // Fixed single border: no sizing frame, no minimise or maximise button.
    EXPECT_FALSE(Style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    // The client area alone, without caption and border.
    EXPECT_EQ(ClientSize(Window), (std::pair{537, 369}));
    EXPECT_TRUE(IsCentredOnScreen(Window));
    EXPECT_NE(GetClassLongPtrW(Window, GCLP_HICON), 0u);
    EXPECT_EQ(Form->Font().Name(), "MS Sans Serif");
    // A negative height measures the characters without the internal leading: 8 points at 96 dpi
    // are 8 * 96 / 72 = 10.7, rounded to 11. The full line, with leading, is the 13 checked next.
    EXPECT_EQ(Form->Font().Height(), -11);
    EXPECT_EQ(Form->TextHeight(), 13);
}

// Bounds are left, top, width and height. The numbers overlap on purpose: Bevel1 covers rows
// 64..72 and so lies over row 72, the top row of Paintbox1, which a later test on mouse presses
// relies on.
TEST_F(MainWindow, ControlsLieWhereTheLayoutPutsThem)
{
    struct TRow {
        TControl* Control;
        TBounds Bounds;
        std::string Text;  // caption, or the chosen item of a list
    };
    const TRow Rows[] = {
        {Form->Paintbox1, {8, 72, 256, 256}, ""},
        {Form->PaintBox2, {272, 72, 256, 256}, ""},
        {Form->Label1, {8, 56, 35, 13}, "Original"},
        {Form->Label2, {272, 56, 41, 13}, "Korrigiert"},
        {Form->Bevel1, {48, 64, 217, 9}, ""},
        {Form->Bevel2, {320, 64, 209, 9}, ""},
        {Form->Label4, {8, 336, 328, 13}, "Weitere Informationen: README.md im Quelltext"},
        {Form->Label5, {8, 8, 117, 13}, "Verwendeter Algorithmus"},
        {Form->Bevel3, {136, 16, 249, 9}, ""},
        {Form->Bevel4, {440, 16, 89, 9}, ""},
        {Form->Label3, {392, 8, 38, 13}, "Anzeige"},
        {Form->AlgorythmComboBox, {8, 24, 377, 21}, "Bilineare Interpolation"},
        {Form->Button1, {448, 336, 75, 25}, "Reset"},
        {Form->AntialiasingCombobox, {392, 24, 137, 21}, "4x Antialiasing"},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Control->Name());
        // A control with a window is measured at that window, so a layout that exists only in the
        // object would not pass. The others have no window, and their own bounds and caption are
        // all there is to ask.
        if (auto* Windowed = dynamic_cast<TWinControl*>(Row.Control)) {
            EXPECT_EQ(ChildBounds(Windowed->Handle()), Row.Bounds);
            EXPECT_EQ(WindowText(Windowed->Handle()), Row.Text);
        } else {
            EXPECT_EQ(Row.Control->Bounds(), Row.Bounds);
            if (auto* Label = dynamic_cast<TLabel*>(Row.Control)) {
                EXPECT_EQ(Label->Caption(), Row.Text);
            }
        }
    }
    // Only the top edge is drawn, so a bevel looks like a thin line although it is 9 pixels high
    // and takes the mouse over its whole height.
    for (TBevel* Bevel : {Form->Bevel1, Form->Bevel2, Form->Bevel3, Form->Bevel4})
        EXPECT_EQ(Bevel->Shape(), bsTopLine);

    const HWND Algorithms = Form->AlgorythmComboBox->Handle();
    const HWND Antialiasing = Form->AntialiasingCombobox->Handle();
    // The order of the entries counts, because the choice is read and checked as an index.
    EXPECT_EQ(ListItems(Algorithms), (TStrings{"Bilineare Interpolation", "Baryzentrische Koordinatentransformation"}));
    EXPECT_EQ(ListItems(Antialiasing), (TStrings{"Kein Antialiasing", "4x Antialiasing", "16x Antialiasing"}));
    EXPECT_EQ(Form->AlgorythmComboBox->ItemIndex(), 0);
    EXPECT_EQ(Form->AntialiasingCombobox->ItemIndex(), 1);
    for (TComboBox* List : {Form->AlgorythmComboBox, Form->AntialiasingCombobox}) {
        EXPECT_EQ(List->Style(), csDropDownList);
        EXPECT_EQ(List->ItemHeight(), 13);
        // The low two bits of a combo box's style hold its kind as a number from 1 to 3, not as
        // separate flags, so they are masked and compared as a whole.
        EXPECT_EQ(GetWindowLongW(List->Handle(), GWL_STYLE) & 3, CBS_DROPDOWNLIST);
    }
}

// The tab order differs from the order on the screen: Reset at the bottom comes before the
// antialiasing list at the top. The third Tab wraps round to the start.
TEST_F(MainWindow, TabGoesThroughTheListsAndTheButtonInTabOrder)
{
    // Only a visible window can take the keyboard focus.
    Form->Show();
    const HWND Algorithms = Form->AlgorythmComboBox->Handle();
    const HWND Reset = Form->Button1->Handle();
    const HWND Antialiasing = Form->AntialiasingCombobox->Handle();
    EXPECT_EQ(Form->AlgorythmComboBox->TabOrder(), 0);
    EXPECT_EQ(Form->Button1->TabOrder(), 1);
    EXPECT_EQ(Form->AntialiasingCombobox->TabOrder(), 2);
    EXPECT_EQ(GetFocus(), Algorithms);
    for (const HWND Next : {Reset, Antialiasing, Algorithms}) {
        // Posted, so that the key passes through the message queue that ProcessMessages empties,
        // as a real key does; SendMessageW would go straight to the control. GetFocus is asked
        // anew in each round, so the key goes to the control reached last.
        PostMessageW(GetFocus(), WM_KEYDOWN, VK_TAB, 0);
        Application->ProcessMessages();
        EXPECT_EQ(GetFocus(), Next);
    }
}

// Handlers compare equal only when both the form object and the method match, so a handler bound
// to the wrong view is caught as well.
TEST_F(MainWindow, EventsAreBoundToTheHandlersOfTheSameName)
{
    TForm1* F = Form.get();
    EXPECT_EQ(Form->OnCreate(), TNotifyEvent(F, &TForm1::FormCreate));
    EXPECT_EQ(Form->Paintbox1->OnMouseDown(), TMouseEvent(F, &TForm1::Paintbox1MouseDown));
    EXPECT_EQ(Form->Paintbox1->OnMouseMove(), TMouseMoveEvent(F, &TForm1::Paintbox1MouseMove));
    EXPECT_EQ(Form->Paintbox1->OnMouseUp(), TMouseEvent(F, &TForm1::Paintbox1MouseUp));
    EXPECT_EQ(Form->PaintBox2->OnMouseDown(), TMouseEvent(F, &TForm1::PaintBox2MouseDown));
    EXPECT_EQ(Form->PaintBox2->OnMouseMove(), TMouseMoveEvent(F, &TForm1::PaintBox2MouseMove));
    EXPECT_EQ(Form->PaintBox2->OnMouseUp(), TMouseEvent(F, &TForm1::PaintBox2MouseUp));
    EXPECT_EQ(Form->Button1->OnClick(), TNotifyEvent(F, &TForm1::Button1Click));
    EXPECT_EQ(Form->AntialiasingCombobox->OnChange(), TNotifyEvent(F, &TForm1::AntialiasingComboboxChange));
    // A new choice in this list calls no handler, unlike one in the antialiasing list.
    EXPECT_FALSE(Form->AlgorythmComboBox->OnChange());
    // The type is spelled out because labels and bevels have different pointer types, from which a
    // plain braced list could not deduce one.
    for (TControl* Quiet : std::initializer_list<TControl*>{Form->Label1, Form->Label2, Form->Label3, Form->Label4,
                                                            Form->Label5, Form->Bevel1, Form->Bevel2, Form->Bevel3,
                                                            Form->Bevel4}) {
        EXPECT_FALSE(Quiet->OnMouseDown() || Quiet->OnMouseMove() || Quiet->OnMouseUp()) << Quiet->Name();
    }
}

// The 100 ms hold only until the first press or release in a view, which set 25 and 250.
TEST_F(MainWindow, TheTimerRunsFromLoadingWithTheStoredSettings)
{
    const TQxHighResTimer* Timer = Form->RefreshPaintboxTimer;
    EXPECT_EQ(Timer->OnTimer(), TNotifyEvent(Form.get(), &TForm1::RefreshPaintboxTimerTimer));
    EXPECT_FALSE(Timer->OnStopTimer());
    EXPECT_EQ(Timer->Interval(), 100u);
    EXPECT_EQ(Timer->Accuracy(), 0u);
    EXPECT_TRUE(Timer->Enabled());
}

TEST_F(MainWindow, TicksRunTheRefreshCycle)
{
    // The first tick maps the probe point: (127, 127) lands on (129, 129).
    ASSERT_EQ(State().FCorrectedPoint, (TPoint{127, 127}));
    // Ends at the first change. The limit of 100 rounds of 10 ms gives a 100 ms timer about ten
    // chances, and a timer that does not tick fails the test instead of hanging it.
    for (int Pass = 0; Pass < 100 && State().FCorrectedPoint == TPoint{127, 127}; ++Pass) {
        Sleep(10);
        Application->ProcessMessages();
    }
    // The corners lie at 64 and 196 on both axes, so the bilinear map gives 64 + 127 * 132 / 255 =
    // 129.7, truncated to 129.
    EXPECT_EQ(State().FCorrectedPoint, (TPoint{129, 129}));
}

TEST_F(MainWindow, FormCreateSetsTheInitialCalibration)
{
    // The factor is the square root of the number in the list's entry: 2 belongs to "4x
    // Antialiasing", the entry chosen at the start.
    EXPECT_EQ(State().FSampleFactor, 2);
    EXPECT_EQ(State().FSourcePoint, InitialSourcePoint);
    EXPECT_EQ(State().FSourceCorners, SourceSquareCorners);
    EXPECT_EQ(State().FTargetCorners, InitialTargetCorners);
    EXPECT_EQ(State().FCorrectedPoint, InitialCorrectedPoint);
    EXPECT_EQ(State().FCornerGrabbed, (std::array<bool, 4>{}));
}

TEST_F(MainWindow, DraggingInTheLeftViewMovesThePointEachAxisOnlyWithinTheSquare)
{
    const TPaintBox* View = Form->Paintbox1;
    Send(WM_LBUTTONDOWN, MK_LBUTTON, View, 30, 40);
    // The press alone does not move the point.
    EXPECT_EQ(State().FSourcePoint, (TBytePoint{127, 127}));
    Send(WM_MOUSEMOVE, MK_LBUTTON, View, 120, 130);
    EXPECT_EQ(State().FSourcePoint, (TBytePoint{120, 130}));
    // Captured: moves outside the view still arrive; X leaves the square.
    Send(WM_MOUSEMOVE, MK_LBUTTON, View, 300, 40);
    // The X of 300 is dropped, not pulled back to 255: X keeps its 120 while Y follows to 40.
    EXPECT_EQ(State().FSourcePoint, (TBytePoint{120, 40}));
    Send(WM_MOUSEMOVE, MK_LBUTTON, View, -8, 255);
    // Now Y alone is taken, and 255 still counts as inside.
    EXPECT_EQ(State().FSourcePoint, (TBytePoint{120, 255}));
    Send(WM_MOUSEMOVE, MK_LBUTTON, View, 0, -300);
    // X = 0 is the other end of the accepted range.
    EXPECT_EQ(State().FSourcePoint, (TBytePoint{0, 255}));
    Send(WM_LBUTTONUP, 0, View, 0, -300);
    // This position is inside the square, so only the missing button keeps the point where it is.
    Send(WM_MOUSEMOVE, 0, View, 50, 50);
    EXPECT_EQ(State().FSourcePoint, (TBytePoint{0, 255}));
}

// A press sets 25 ms and a release 250 ms, whichever button it is; the 100 ms of the start do not
// come back.
TEST_F(MainWindow, APressInAViewSpeedsTheRefreshUpAndAReleaseThereSlowsItDown)
{
    const TQxHighResTimer* Timer = Form->RefreshPaintboxTimer;
    EXPECT_EQ(Timer->Interval(), 100u);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, Form->Paintbox1, 10, 10);
    EXPECT_EQ(Timer->Interval(), 25u);
    Send(WM_LBUTTONUP, 0, Form->Paintbox1, 10, 10);
    EXPECT_EQ(Timer->Interval(), 250u);
    Send(WM_MBUTTONDOWN, MK_MBUTTON, Form->PaintBox2, 10, 10);
    EXPECT_EQ(Timer->Interval(), 25u);
    Send(WM_MBUTTONUP, 0, Form->PaintBox2, 10, 10);
    EXPECT_EQ(Timer->Interval(), 250u);
    // Captured: the release reaches the view wherever it happens.
    Send(WM_LBUTTONDOWN, MK_LBUTTON, Form->PaintBox2, 10, 10);
    Send(WM_LBUTTONUP, 0, Form->PaintBox2, 600, -100);
    EXPECT_EQ(Timer->Interval(), 250u);
}

// Unlike the left button, the right and middle ones do not capture the mouse, so their release
// goes to whatever lies under the pointer and the view that was pressed does not hear of it.
TEST_F(MainWindow, ARightPressReleasedOutsideBothViewsKeepsTheFastRefresh)
{
    const TQxHighResTimer* Timer = Form->RefreshPaintboxTimer;
    Send(WM_RBUTTONDOWN, MK_RBUTTON, Form->Paintbox1, 100, 100);
    EXPECT_EQ(Timer->Interval(), 25u);
    // Over the gap between the views, then over a label: no handler.
    Send(WM_RBUTTONUP, 0, Form->Paintbox1, 260, 100);
    Send(WM_MBUTTONDOWN, MK_MBUTTON, Form->Paintbox1, 100, 100);
    // Sent directly because (20, 60) is in the window's coordinates: a spot on Label1, which
    // covers 8..42 by 56..68.
    SendMessageW(Window, WM_MBUTTONUP, 0, At(20, 60));
    EXPECT_EQ(Timer->Interval(), 25u);
    // The next release inside a view slows it down.
    Send(WM_RBUTTONUP, 0, Form->PaintBox2, 5, 5);
    EXPECT_EQ(Timer->Interval(), 250u);
}

// Only moves set the point; neither the press nor the release applies its own position.
TEST_F(MainWindow, APressAndReleaseWithoutMovingLeavesThePoint)
{
    Send(WM_LBUTTONDOWN, MK_LBUTTON, Form->Paintbox1, 10, 10);
    Send(WM_LBUTTONUP, 0, Form->Paintbox1, 10, 10);
    EXPECT_EQ(State().FSourcePoint, (TBytePoint{127, 127}));
}

TEST_F(MainWindow, ACornerIsDraggedBeyondTheViewWhileTheMouseIsCaptured)
{
    const TPaintBox* View = Form->PaintBox2;
    // The press is 3 pixels off in both directions and still takes the corner.
    Send(WM_LBUTTONDOWN, MK_LBUTTON, View, 199, 193);  // RU at (196, 196)
    EXPECT_EQ(State().FCornerGrabbed, (std::array<bool, 4>{false, false, true, false}));
    Send(WM_MOUSEMOVE, MK_LBUTTON, View, 300, 250);
    Send(WM_MOUSEMOVE, MK_LBUTTON, View, 400, -60);   // beyond the window too
    // The corner lands on the mouse position itself; the 3 pixels between press and corner are not
    // carried along. Unlike the source point, a corner may leave the square and go negative.
    EXPECT_EQ(State().FTargetCorners[CornerRU], (TPoint{400, -60}));
    Send(WM_LBUTTONUP, 0, View, 400, -60);
    // The flag survives the release; moves without a button do nothing.
    EXPECT_TRUE(State().FCornerGrabbed[CornerRU]);
    Send(WM_MOUSEMOVE, 0, View, 100, 100);
    EXPECT_EQ(State().FTargetCorners[CornerRU], (TPoint{400, -60}));
    // The next press clears it, hit or not.
    Send(WM_LBUTTONDOWN, MK_LBUTTON, View, 130, 130);
    EXPECT_EQ(State().FCornerGrabbed, (std::array<bool, 4>{}));
    Send(WM_LBUTTONUP, 0, View, 130, 130);
}

// A press takes a single corner, the first within reach in the order LO, RO, RU, LU, even when two
// lie on the same spot.
TEST_F(MainWindow, OverlappingCornersAreGrabbedInCornerOrder)
{
    const TPaintBox* View = Form->PaintBox2;
    Drag(View, 196, 64, 64, 64);  // RO onto LO
    EXPECT_EQ(State().FTargetCorners[CornerRO], (TPoint{64, 64}));
    // 2 pixels off the shared spot (64, 64), so both LO and RO are within reach.
    Drag(View, 66, 62, 90, 110);  // takes LO, the earlier corner
    EXPECT_EQ(State().FTargetCorners[CornerLO], (TPoint{90, 110}));
    EXPECT_EQ(State().FTargetCorners[CornerRO], (TPoint{64, 64}));
    // LO has moved away to (90, 110), which leaves RO alone at the old spot.
    Drag(View, 64, 64, 20, 30);   // now RO is the one there
    EXPECT_EQ(State().FTargetCorners[CornerRO], (TPoint{20, 30}));
    EXPECT_EQ(State().FTargetCorners[CornerLO], (TPoint{90, 110}));
}

// Grabbing and moving follow different rules: a press of any button tested here grabs and speeds
// up the refresh, but a move counts only with the left button alone.
TEST_F(MainWindow, ARightPressGrabsButMovingWithTheRightButtonMovesNothing)
{
    const TPaintBox* View = Form->PaintBox2;
    Send(WM_RBUTTONDOWN, MK_RBUTTON, View, 64, 196);  // LU
    EXPECT_EQ(State().FCornerGrabbed, (std::array<bool, 4>{false, false, false, true}));
    EXPECT_EQ(Form->RefreshPaintboxTimer->Interval(), 25u);
    Send(WM_MOUSEMOVE, MK_RBUTTON, View, 100, 150);
    Send(WM_RBUTTONUP, 0, View, 100, 150);
    EXPECT_EQ(State().FTargetCorners, InitialTargetCorners);
    // Left and right together are not "only the left button".
    Send(WM_LBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, View, 64, 196);
    Send(WM_MOUSEMOVE, MK_LBUTTON | MK_RBUTTON, View, 100, 150);
    EXPECT_EQ(State().FTargetCorners, InitialTargetCorners);
    // LU is still grabbed from the press, so it is enough that the right button is gone from the
    // flags; no new press is needed.
    Send(WM_MOUSEMOVE, MK_LBUTTON, View, 100, 150);
    EXPECT_EQ(State().FTargetCorners[CornerLU], (TPoint{100, 150}));
    Send(WM_LBUTTONUP, 0, View, 100, 150);
}

// The two checks at the end cover all the moves before them, since a single one that got through
// would leave a corner or the point displaced.
TEST_F(MainWindow, ShiftCtrlOrAltHeldMoveNothing)
{
    Send(WM_LBUTTONDOWN, MK_LBUTTON, Form->PaintBox2, 196, 64);  // RO
    Send(WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, Form->PaintBox2, 150, 100);
    Send(WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL, Form->PaintBox2, 150, 100);
    Send(WM_LBUTTONUP, MK_SHIFT, Form->PaintBox2, 150, 100);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, Form->Paintbox1, 20, 20);
    Send(WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, Form->Paintbox1, 30, 30);
    BYTE Keys[256];
    GetKeyboardState(Keys);
    // The flags of a mouse message have bits for Shift and Ctrl but none for Alt, so Alt is set in
    // the thread's keyboard state, where the high bit 0x80 marks a key as held.
    Keys[VK_MENU] = 0x80;
    SetKeyboardState(Keys);
    Send(WM_MOUSEMOVE, MK_LBUTTON, Form->Paintbox1, 40, 40);
    // The keyboard state belongs to the thread, not to the form; left set, Alt would block the
    // drags of later tests in the same run.
    Keys[VK_MENU] = 0;
    SetKeyboardState(Keys);
    Send(WM_LBUTTONUP, 0, Form->Paintbox1, 40, 40);
    EXPECT_EQ(State().FTargetCorners, InitialTargetCorners);
    EXPECT_EQ(State().FSourcePoint, InitialSourcePoint);
}

TEST_F(MainWindow, APressOnTheSeparatorLineOverTheViewsReachesNoHandler)
{
    // Put LO of the right view on its top row, under Bevel2 from X = 48 on.
    Drag(Form->PaintBox2, 64, 64, 60, 0);
    ASSERT_EQ(State().FTargetCorners[CornerLO], (TPoint{60, 0}));
    ASSERT_EQ(Form->RefreshPaintboxTimer->Interval(), 250u);
    // (60, 0) in the view is (332, 72) in the window, inside Bevel2 with its 320..528 by 64..72.
    // The bevel lies on top and takes the press.
    Send(WM_LBUTTONDOWN, MK_LBUTTON, Form->PaintBox2, 60, 0);
    EXPECT_EQ(State().FCornerGrabbed, (std::array<bool, 4>{true, false, false, false}))
        << "the flags of the last press in the view stay";
    // The flags look the same with or without a handled press on LO, so the interval is what
    // tells: a press that reached the view would have set 25.
    EXPECT_EQ(Form->RefreshPaintboxTimer->Interval(), 250u);
    // LO is still flagged and the left button is held, so this move would drag LO if the view
    // received it. That LO stays shows that a press on the line also keeps the following moves
    // from the view.
    Send(WM_MOUSEMOVE, MK_LBUTTON, Form->PaintBox2, 100, 100);
    Send(WM_LBUTTONUP, 0, Form->PaintBox2, 100, 100);
    EXPECT_EQ(State().FTargetCorners[CornerLO], (TPoint{60, 0}));
    // Left of the line the view's row is its own.
    Send(WM_LBUTTONDOWN, MK_LBUTTON, Form->PaintBox2, 47, 0);
    EXPECT_EQ(State().FCornerGrabbed, (std::array<bool, 4>{}));
    Send(WM_LBUTTONUP, 0, Form->PaintBox2, 47, 0);

    // The left view: Bevel1 covers its top row from X = 40.
    Send(WM_LBUTTONDOWN, MK_LBUTTON, Form->Paintbox1, 40, 0);
    Send(WM_MOUSEMOVE, MK_LBUTTON, Form->Paintbox1, 90, 90);
    Send(WM_LBUTTONUP, 0, Form->Paintbox1, 90, 90);
    EXPECT_EQ(State().FSourcePoint, InitialSourcePoint);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, Form->Paintbox1, 39, 0);
    Send(WM_MOUSEMOVE, MK_LBUTTON, Form->Paintbox1, 90, 90);
    Send(WM_LBUTTONUP, 0, Form->Paintbox1, 90, 90);
    EXPECT_EQ(State().FSourcePoint, (TBytePoint{90, 90}));
}

TEST_F(MainWindow, TheAntialiasingListSetsTheFactor)
{
    // The list is driven by keys because setting a combo box's selection by message sends no
    // change notification, and the handler under test would not run.
    ChooseNext(Form->AntialiasingCombobox);
    EXPECT_EQ(Form->AntialiasingCombobox->ItemIndex(), 2);
    EXPECT_EQ(State().FSampleFactor, 4);
    // Home selects the first entry, "Kein Antialiasing", with factor 1.
    SendMessageW(Form->AntialiasingCombobox->Handle(), WM_KEYDOWN, VK_HOME, 0);
    EXPECT_EQ(State().FSampleFactor, 1);
    ChooseNext(Form->AntialiasingCombobox);
    EXPECT_EQ(State().FSampleFactor, 2);
}

// Everything is first moved away from its initial value, so that what Reset keeps can be told from
// what it restores.
TEST_F(MainWindow, ResetRestoresPointAndCornersAndKeepsListsFactorAndGrab)
{
    ChooseNext(Form->AntialiasingCombobox);
    ChooseNext(Form->AlgorythmComboBox);
    Drag(Form->Paintbox1, 10, 10, 33, 44);
    Drag(Form->PaintBox2, 196, 196, 250, 20);
    SendMessageW(Form->Button1->Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(State().FSourcePoint, InitialSourcePoint);
    EXPECT_EQ(State().FTargetCorners, InitialTargetCorners);
    // Back to the (127, 127) of the start, not to the mapped (129, 129), which a refresh tick has
    // to work out again.
    EXPECT_EQ(State().FCorrectedPoint, InitialCorrectedPoint);
    EXPECT_EQ(State().FSampleFactor, 4);
    // Left over from dragging RU: Reset puts the corner back but does not release it, and the next
    // press in the right view clears the flag.
    EXPECT_TRUE(State().FCornerGrabbed[CornerRU]);
    EXPECT_EQ(Form->AntialiasingCombobox->ItemIndex(), 2);
    EXPECT_EQ(Form->AlgorythmComboBox->ItemIndex(), 1);
}

}  // namespace
