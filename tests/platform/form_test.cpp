// Forms loaded from layouts and the controls on them, with real windows and
// window messages (on the test session's virtual display).
#include "platform/win32/form.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32/application.h"
#include "platform/win32/component_class.h"
#include "platform/win32/control_canvas.h"
#include "platform/win32/controls/bevel.h"
#include "platform/win32/controls/button.h"
#include "platform/win32/controls/combo_box.h"
#include "platform/win32/controls/label.h"
#include "platform/win32/controls/paint_box.h"
#include "platform/win32/controls/xp_manifest.h"
#include "platform/win32/graphics/screen.h"
#include "tests/support/exception_log.h"
#include "tests/support/window_queries.h"

namespace {

using TLog = std::vector<std::string>;

// Box1 and Box2 side by side; Bevel reaches one row into both from x = 50;
// Mark lies over Box2's top left corner and is stored after it.
const char* const TestLayout = R"(object TestForm: TTestForm
  Left = 741
  Top = 223
  BorderIcons = [biSystemMenu]
  BorderStyle = bsSingle
  Caption = 'Probe '#8364
  ClientHeight = 200
  ClientWidth = 300
  Font.Charset = DEFAULT_CHARSET
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Position = poScreenCenter
  OnCreate = FormCreate
  PixelsPerInch = 96
  TextHeight = 13
  object Box1: TPaintBox
    Left = 10
    Top = 40
    Width = 100
    Height = 100
    OnMouseDown = BoxMouseDown
    OnMouseMove = BoxMouseMove
    OnMouseUp = BoxMouseUp
  end
  object Box2: TPaintBox
    Left = 120
    Top = 40
    Width = 100
    Height = 100
    OnMouseDown = BoxMouseDown
    OnMouseMove = BoxMouseMove
    OnMouseUp = BoxMouseUp
  end
  object Bevel: TBevel
    Left = 50
    Top = 32
    Width = 200
    Height = 9
    Shape = bsTopLine
  end
  object Mark: TLabel
    Left = 115
    Top = 35
    Width = 20
    Height = 13
    Caption = 'M'
  end
  object Methods: TComboBox
    Left = 8
    Top = 150
    Width = 120
    Height = 21
    Style = csDropDownList
    ItemHeight = 13
    ItemIndex = 1
    TabOrder = 2
    OnChange = MethodsChange
    Items.Strings = (
      'eins'
      'zwei'
      'drei')
  end
  object Go: TButton
    Left = 140
    Top = 150
    Width = 75
    Height = 25
    Caption = 'Los'
    TabOrder = 0
    OnClick = GoClick
  end
  object Plain: TComboBox
    Left = 220
    Top = 150
    Width = 70
    Height = 21
    Style = csDropDownList
    ItemHeight = 13
    TabOrder = 1
  end
end
)";

// The form described by TestLayout. Its handlers write one line each to Log, so a test sends input
// and then compares the whole log, which also shows events that should not have come.
class TTestForm : public TForm {
public:
    explicit TTestForm(const std::string& Layout, TComponent* AOwner = nullptr) : TForm(AOwner)
    {
        // Components and handlers are published before the load, because the load fills these
        // pointers and looks up the handler names. Bevel and Plain are not published; a test that
        // needs one asks FindComponent.
        PublishComponent("Box1", Box1);
        PublishComponent("Box2", Box2);
        PublishComponent("Methods", Methods);
        PublishComponent("Go", Go);
        PublishComponent("Mark", Mark);
        PublishHandler("FormCreate", TNotifyEvent(this, &TTestForm::FormCreate));
        PublishHandler("BoxMouseDown", TMouseEvent(this, &TTestForm::BoxMouseDown));
        PublishHandler("BoxMouseMove", TMouseMoveEvent(this, &TTestForm::BoxMouseMove));
        PublishHandler("BoxMouseUp", TMouseEvent(this, &TTestForm::BoxMouseUp));
        PublishHandler("MethodsChange", TNotifyEvent(this, &TTestForm::MethodsChange));
        PublishHandler("GoClick", TNotifyEvent(this, &TTestForm::GoClick));
        // The first argument must match the class named in the layout's first line, or the load
        // fails. OnCreate is raised before this constructor returns; Log already exists then,
        // since members are initialised before the body runs.
        LoadLayoutText("TTestForm", Layout, AllClasses);
    }

    void FormCreate(TObject*)
    {
        // Everything is loaded by now.
        Log.push_back("create " + std::to_string(Methods->ItemIndex()) + " " + Go->Caption());
    }
    void BoxMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)
    {
        Record(Sender, "down", Button, Shift, X, Y);
    }
    // A move has no button; mbLeft only fills the parameter, and Record leaves the button out of a
    // move's entry.
    void BoxMouseMove(TObject* Sender, TShiftState Shift, int X, int Y) { Record(Sender, "move", mbLeft, Shift, X, Y); }
    void BoxMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)
    {
        Record(Sender, "up", Button, Shift, X, Y);
    }
    void MethodsChange(TObject*) { Log.push_back("change " + std::to_string(Methods->ItemIndex())); }
    // The throw comes before the entry, so a failed click leaves nothing in Log.
    void GoClick(TObject*)
    {
        if (FailOnClick)
            throw std::runtime_error("click failed");
        Log.push_back("click");
    }

    // The classes a layout may name. TestLayout holds no TXPManifest; the manifest test adds one.
    static constexpr TComponentClass AllClasses[] = {
        ComponentClass<TPaintBox>("TPaintBox"), ComponentClass<TBevel>("TBevel"),
        ComponentClass<TLabel>("TLabel"),       ComponentClass<TComboBox>("TComboBox"),
        ComponentClass<TButton>("TButton"),     ComponentClass<TXPManifest>("TXPManifest"),
    };

    TPaintBox* Box1 = nullptr;
    TPaintBox* Box2 = nullptr;
    TComboBox* Methods = nullptr;
    TButton* Go = nullptr;
    TLabel* Mark = nullptr;
    TLog Log;
    bool FailOnClick = false;

private:
    // Writes entries such as "Box1 down left 0 10,10": sender, event, button, shift state as a
    // number, and the position within the sender. Buttons is indexed by the enumeration's value,
    // so its order must follow that of TMouseButton.
    void Record(TObject* Sender, const char* What, TMouseButton Button, TShiftState Shift, int X, int Y)
    {
        static const char* const Buttons[] = {"left", "right", "middle"};
        std::string Entry = static_cast<TComponent*>(Sender)->Name() + " " + What;
        if (std::string(What) != "move")
            Entry += std::string(" ") + Buttons[Button];
        Entry += " " + std::to_string(Shift) + " " + std::to_string(X) + "," + std::to_string(Y);
        Log.push_back(Entry);
    }
};

// Prints a shift state as Record does, so that expected entries can be built from the flags
// instead of fixed numbers.
std::string Shift(TShiftState State)
{
    return std::to_string(State);
}

// Hidden unless a test shows it: under Wine without a window manager, a
// shown window takes two seconds to go.
class FormTest : public testing::Test {
protected:
    void SetUp() override
    {
        Form = std::make_unique<TTestForm>(TestLayout);
        // Asking for the handle creates the window, still hidden.
        Window = Form->Handle();
        Application->ProcessMessages();
        // Drops the entry of FormCreate and whatever creating the window brought, so each test
        // starts with an empty log.
        Form->Log.clear();
    }

    // Coordinates are relative to the form's client area, not to a control. SendMessageW returns
    // after the window has handled the message, so the log can be read at once.
    void Send(UINT Msg, WPARAM Keys, int X, int Y) { SendMessageW(Window, Msg, Keys, At(X, Y)); }

    std::unique_ptr<TTestForm> Form;
    HWND Window = nullptr;
};

TEST(Form, LoadsBindsAndThenRaisesOnCreate)
{
    TTestForm Form(TestLayout);
    EXPECT_EQ(Form.Name(), "TestForm");
    // #8364 in the layout is U+20AC, which is E2 82 AC in UTF-8.
    EXPECT_EQ(Form.Caption(), "Probe \xE2\x82\xAC");
    ASSERT_NE(Form.Box1, nullptr);
    ASSERT_NE(Form.Methods, nullptr);
    EXPECT_EQ(Form.Box1->Name(), "Box1");
    EXPECT_EQ(Form.Box1->Parent(), &Form);
    EXPECT_EQ(Form.Box1->Bounds(), (TBounds{10, 40, 100, 100}));
    EXPECT_EQ(Form.Box2->OnMouseMove(), TMouseMoveEvent(&Form, &TTestForm::BoxMouseMove));
    EXPECT_EQ(Form.Methods->OnChange(), TNotifyEvent(&Form, &TTestForm::MethodsChange));
    EXPECT_EQ(Form.Methods->Items(), (std::vector<std::string>{"eins", "zwei", "drei"}));
    EXPECT_EQ(Form.Go->OnClick(), TNotifyEvent(&Form, &TTestForm::GoClick));
    // OnCreate came once, after every property, before any window.
    EXPECT_EQ(Form.Log, TLog{"create 1 Los"});
    // Loading only stores settings. The window comes with the first request for a handle, so a
    // form can be loaded and inspected without one.
    EXPECT_FALSE(Form.HandleAllocated());
    // All seven objects of the layout are owned by the form, published or not.
    EXPECT_EQ(Form.ComponentCount(), 7);
}

TEST(Form, ALayoutNamingWhatTheProgramLacksFailsTheConstruction)
{
    struct TCase {
        std::string From, To;  // a replacement in the test layout
        std::string Message;
    };
    // Errors tied to a stored line give its number, counted from the "object TestForm" line as 1.
    // Those without a number are found only when the whole layout has been read: that Go is
    // missing, that Mark has the wrong class, or that ItemIndex 3 exceeds the last index, 2. The
    // index is stored before Items.Strings, so it cannot be judged at its own line.
    const TCase Cases[] = {
        {"TBevel", "TBevl", "layout line 35: unknown component class TBevl of Bevel"},
        {"Shape = bsTopLine", "Style = bsTopLine", "layout line 40: TBevel has no property Style (in Bevel)"},
        {"Shape = bsTopLine", "Shape = bsTop", "layout line 40: Bevel.Shape: unknown bevel shape bsTop"},
        {"OnClick = GoClick", "OnClick = GoKlick", "layout line 71: Go.OnClick: no handler named GoKlick"},
        {"OnClick = GoClick", "OnClick = BoxMouseUp",
         "layout line 71: Go.OnClick: handler BoxMouseUp does not fit this event"},
        {"OnCreate = FormCreate", "OnCreated = FormCreate", "layout line 14: TTestForm has no property OnCreated (in TestForm)"},
        {"Font.Style = []", "Font.Style = [fsFat]", "layout line 12: TestForm.Font.Style: unknown font style fsFat"},
        {"Font.Style = []", "Font.Color = clPink", "layout line 12: TestForm.Font.Color: unknown colour clPink"},
        {"Position = poScreenCenter", "Color = 16777216",
         "layout line 13: TestForm.Color: 16777216 is outside 0..16777215"},
        {"object Go: TButton", "object Went: TButton", "the layout of TestForm holds no Go"},
        {"object Go: TButton", "object Go: TLabel", "layout line 70: TLabel has no property TabOrder (in Go)"},
        {"Mark: TLabel\n    Left = 115\n    Top = 35\n    Width = 20\n    Height = 13\n    Caption = 'M'", "Mark: TBevel",
         "Mark in the layout of TestForm is of another class"},
        {"ItemIndex = 1", "ItemIndex = 3", "Methods: ItemIndex 3 names no item"},
        {"object TestForm: TTestForm", "object TestForm: TOtherForm",
         "layout line 1: the layout is of TOtherForm, not of TTestForm"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.To);
        std::string Layout = TestLayout;
        const size_t At = Layout.find(Case.From);
        // Guards the table against changes to TestLayout: a text that is no longer there would
        // make the replace below throw something unrelated to the case.
        ASSERT_NE(At, std::string::npos);
        Layout.replace(At, Case.From.size(), Case.To);
        try {
            // The error leaves the constructor, so no form exists afterwards and there is nothing
            // to delete.
            TTestForm Form(Layout);
            ADD_FAILURE() << "loaded";
        } catch (const ELayoutError& Error) {
            EXPECT_EQ(std::string(Error.what()), Case.Message);
        }
    }
}

TEST(Form, AManifestComponentNeedsTheProgramsManifest)
{
    std::string Layout = TestLayout;
    // The last "end" closes the form itself, so the new object becomes the form's last child.
    Layout.insert(Layout.rfind("end"), "  object XPManifest1: TXPManifest\n  end\n");
    // This test program carries no manifest; the application's does.
    try {
        TTestForm Form(Layout);
        ADD_FAILURE() << "loaded";
    } catch (const ELayoutError& Error) {
        EXPECT_EQ(std::string(Error.what()), "XPManifest1: the program carries no application manifest");
    }
}

TEST_F(FormTest, TheWindowFollowsTheStoredSettings)
{
    Form->Show();
    const auto Style = static_cast<DWORD>(GetWindowLongW(Window, GWL_STYLE));
    // BorderIcons holds only biSystemMenu, hence no minimize or maximize box, and bsSingle gives a
    // border that cannot be dragged.
    EXPECT_TRUE(Style & WS_CAPTION);
    EXPECT_TRUE(Style & WS_SYSMENU);
    EXPECT_FALSE(Style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    EXPECT_TRUE(IsWindowVisible(Window));

    wchar_t Caption[32] = {};
    GetWindowTextW(Window, Caption, 32);
    EXPECT_EQ(std::wstring(Caption), L"Probe \u20AC");

    // The stored size is that of the client area; caption and border come on top of it.
    EXPECT_EQ(ClientSize(Window), (std::pair{300, 200}));
    // With poScreenCenter the stored Left = 741 and Top = 223 do not decide the position.
    EXPECT_TRUE(IsCentredOnScreen(Window));

    // The closed lists have their stored height whatever the font.
    const HWND Methods = Form->Methods->Handle();
    const TBounds List = ChildBounds(Methods);
    EXPECT_EQ(List.Left, 8);
    EXPECT_EQ(List.Top, 150);
    EXPECT_EQ(List.Width, 120);
    EXPECT_EQ(List.Height, 21);
    EXPECT_EQ(SendMessageW(Methods, CB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(SendMessageW(Methods, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(Form->Methods->ItemHeight(), 13);
    wchar_t Item[16] = {};
    SendMessageW(Methods, CB_GETLBTEXT, 2, reinterpret_cast<LPARAM>(Item));
    EXPECT_EQ(std::wstring(Item), L"drei");
    // The button stores no font of its own and uses the very font handle of the form.
    EXPECT_EQ(SendMessageW(Form->Go->Handle(), WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(Form->Font().Handle()));

    // Tab order Go, Plain, Methods; the first has the focus.
    EXPECT_EQ(Form->Go->TabOrder(), 0);
    EXPECT_EQ(Form->Methods->TabOrder(), 2);
    const HWND Plain = dynamic_cast<TWinControl*>(Form->FindComponent("Plain"))->Handle();
    EXPECT_EQ(GetFocus(), Form->Go->Handle());
    // The layout stores these controls as Methods, Go, Plain, so the order checked here can only
    // come from their TabOrder values. After the last one it starts again at Go.
    EXPECT_EQ(GetNextDlgTabItem(Window, Form->Go->Handle(), FALSE), Plain);
    EXPECT_EQ(GetNextDlgTabItem(Window, Plain, FALSE), Methods);
    EXPECT_EQ(GetNextDlgTabItem(Window, Methods, FALSE), Form->Go->Handle());
}

TEST_F(FormTest, ASingleBorderKeepsTheWindowAtItsSize)
{
    // Asks for another outer size as a program outside the form would. The form has to turn this
    // down and still let its own SetClientSize through, which is checked next.
    SetWindowPos(Window, nullptr, 0, 0, 700, 500, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(ClientSize(Window), (std::pair{300, 200}));
    // The program itself may still change it.
    Form->SetClientSize(320, 210);
    EXPECT_EQ(ClientSize(Window), (std::pair{320, 210}));
}

TEST_F(FormTest, TabKeysMoveTheFocusInTabOrder)
{
    Form->Show();
    const HWND Plain = dynamic_cast<TWinControl*>(Form->FindComponent("Plain"))->Handle();
    ASSERT_EQ(GetFocus(), Form->Go->Handle());
    // As the message loop gets them.
    PostMessageW(GetFocus(), WM_KEYDOWN, VK_TAB, 0);
    Application->ProcessMessages();
    EXPECT_EQ(GetFocus(), Plain);
    // Goes to the control that has the focus by now, Plain, so the two presses walk from Go over
    // Plain to Methods. The keys are posted because a sent message would go straight to the
    // control and pass by the message loop.
    PostMessageW(GetFocus(), WM_KEYDOWN, VK_TAB, 0);
    Application->ProcessMessages();
    EXPECT_EQ(GetFocus(), Form->Methods->Handle());
}

TEST_F(FormTest, AltF4ClosesTheFormWhicheverControlHasTheFocus)
{
    // The fixture leaves the form hidden, and without this the last check would hold even if
    // Alt+F4 did nothing.
    Form->Show();
    // Alt held: bit 29 of the key data.
    PostMessageW(Form->Methods->Handle(), WM_SYSKEYDOWN, VK_F4, 1 << 29);
    Application->ProcessMessages();
    EXPECT_FALSE(IsWindowVisible(Window));
}

TEST_F(FormTest, ALabelDrawsItsWholeTextBeyondItsStoredWidth)
{
    Form->Mark->SetCaption("MMMMMMMMMMMMMMMMMMMM");
    // The area the label paints follows its text, while Width stays as stored.
    const TBounds Area = Form->Mark->PaintArea();
    EXPECT_EQ(Form->Mark->Width(), 20);
    // Leaves more than 40 columns beyond the stored 20 for the scan below, so that it cannot pass
    // over an empty range.
    ASSERT_GT(Area.Width, 60);
    Form->Show();
    // Text pixels right of the stored width, in the text colour.
    const HDC DC = GetDC(Window);
    int TextPixels = 0;
    // Mark is stored at (115, 35) with a height of 13, so this covers columns from 135 on and rows
    // 35 to 47.
    for (int X = 115 + 20; X < 115 + Area.Width; ++X) {
        for (int Y = 35; Y < 35 + 13; ++Y)
            TextPixels += GetPixel(DC, X, Y) == GetSysColor(COLOR_WINDOWTEXT);
    }
    ReleaseDC(Window, DC);
    EXPECT_GT(TextPixels, 20);
}

TEST_F(FormTest, APaintBoxsCanvasDrawsOnTheFormClippedToTheBox)
{
    Form->Show();
    TCanvas& Canvas = Form->Box1->Canvas();
    Canvas.Brush.SetColor(clRed);
    Canvas.Pen.SetColor(clRed);
    // Reaches past the box on all four sides, so only the clipping keeps the red inside.
    Canvas.Rectangle(-50, -50, 500, 500);
    // Makes the canvases give back their device contexts before the window's pixels are read.
    FreeDeviceContexts();
    // The box lies at (10, 40), 100 x 100; Box2 to its right.
    const HDC DC = GetDC(Window);
    const COLORREF Red = RGB(255, 0, 0);
    // The box covers columns 10 to 109 and rows 40 to 139. The first two points are its opposite
    // corners, the next three lie one pixel outside its right, left and bottom edges, and the last
    // is inside Box2.
    EXPECT_EQ(GetPixel(DC, 10, 40), Red);
    EXPECT_EQ(GetPixel(DC, 109, 139), Red);
    EXPECT_NE(GetPixel(DC, 110, 60), Red);
    EXPECT_NE(GetPixel(DC, 9, 60), Red);
    EXPECT_NE(GetPixel(DC, 60, 140), Red);
    EXPECT_NE(GetPixel(DC, 150, 60), Red);
    ReleaseDC(Window, DC);
    // A canvas draws again after giving its DC back, with its settings.
    Form->Box2->Canvas().Brush.SetColor(clRed);
    Form->Box2->Canvas().Rectangle(0, 0, 100, 100);
    Canvas.Rectangle(0, 0, 10, 10);
    Application->ProcessMessages();
    const HDC Again = GetDC(Window);
    // The form's (150, 60) is (30, 20) within Box2, inside the rectangle just drawn there.
    EXPECT_EQ(GetPixel(Again, 150, 60), Red);
    ReleaseDC(Window, Again);
}

TEST_F(FormTest, GraphicControlsTakeTheMouseInStoredOrderLaterOnTop)
{
    // A press goes to the topmost control at that point, and only to that one: where Bevel or Mark
    // lies on top, the box below gets nothing, although neither of them has a handler. Bevel
    // covers columns 50 to 249 in rows 32 to 40, Mark columns 115 to 134 in rows 35 to 47.
    Send(WM_RBUTTONDOWN, MK_RBUTTON, 45, 40);   // Box1 at (35, 0), left of Bevel
    Send(WM_RBUTTONUP, 0, 50, 40);              // on Bevel: no handler
    Send(WM_RBUTTONDOWN, MK_RBUTTON, 60, 41);   // below Bevel's row
    Send(WM_RBUTTONUP, 0, 200, 41);             // Box2
    Send(WM_MBUTTONDOWN, MK_MBUTTON, 118, 60);  // between the boxes: nothing
    Send(WM_MBUTTONUP, 0, 116, 36);             // Mark: no handler
    Send(WM_MOUSEMOVE, 0, 130, 47);             // Mark over Box2
    Send(WM_MOUSEMOVE, 0, 130, 48);             // Box2 below Mark
    // Positions are relative to the control: (60, 41) less Box1's corner (10, 40) is 50,1, and
    // (200, 41) less Box2's (120, 40) is 80,1.
    EXPECT_EQ(Form->Log, (TLog{"Box1 down right " + Shift(ssRight) + " 35,0", "Box1 down right " + Shift(ssRight) + " 50,1",
                               "Box2 up right 0 80,1", "Box2 move 0 10,8"}));
    // Only the right and middle buttons were pressed, and those take no capture.
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(FormTest, ALeftPressCapturesTheMouseForTheControlUntilReleased)
{
    // (20, 50) is 10,10 in Box1. From here until the left button is released, Box1 gets all mouse
    // messages, wherever the cursor is.
    Send(WM_LBUTTONDOWN, MK_LBUTTON, 20, 50);
    EXPECT_EQ(GetCapture(), Window);
    Send(WM_MOUSEMOVE, MK_LBUTTON, 200, 60);   // over Box2, still Box1's
    // Negative coordinates travel as signed 16-bit halves. Read as unsigned, -30 would arrive as
    // 65506 and not give the expected -40 in Box1.
    Send(WM_MOUSEMOVE, MK_LBUTTON, -30, -5);   // outside the window
    // Another button pressed and released meanwhile also goes to Box1 and does not end the
    // capture; only the left release does.
    Send(WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, 500, 10);
    Send(WM_RBUTTONUP, MK_LBUTTON, 500, 10);
    EXPECT_EQ(GetCapture(), Window);
    Send(WM_LBUTTONUP, 0, 400, 300);
    EXPECT_EQ(GetCapture(), nullptr);
    // The same point as the first move, which went to Box1 as 190,20; with the capture gone it is
    // Box2's 80,20.
    Send(WM_MOUSEMOVE, 0, 200, 60);
    const std::string Left = Shift(ssLeft);
    EXPECT_EQ(Form->Log, (TLog{"Box1 down left " + Left + " 10,10", "Box1 move " + Left + " 190,20",
                               "Box1 move " + Left + " -40,-45", "Box1 down right " + Shift(ssLeft | ssRight) + " 490,-30",
                               "Box1 up right " + Left + " 490,-30", "Box1 up left 0 390,260", "Box2 move 0 80,20"}));
}

TEST_F(FormTest, ARightOrMiddlePressLeavesMovesAndReleasesToWhatIsUnderTheCursor)
{
    Send(WM_RBUTTONDOWN, MK_RBUTTON, 20, 50);
    EXPECT_EQ(GetCapture(), nullptr);
    Send(WM_MOUSEMOVE, MK_RBUTTON, 200, 60);
    // Right of both boxes, so the release that belongs to Box1's press is reported to no one. A
    // handler must therefore not count on getting an up for each right or middle down.
    Send(WM_RBUTTONUP, 0, 260, 60);   // over nothing
    Send(WM_MBUTTONDOWN, MK_MBUTTON, 200, 60);
    EXPECT_EQ(GetCapture(), nullptr);
    // The reverse case: Box1 gets a middle release whose press went to Box2.
    Send(WM_MBUTTONUP, 0, 20, 50);
    EXPECT_EQ(Form->Log, (TLog{"Box1 down right " + Shift(ssRight) + " 10,10", "Box2 move " + Shift(ssRight) + " 80,20",
                               "Box2 down middle " + Shift(ssMiddle) + " 80,20", "Box1 up middle 0 10,10"}));
}

TEST_F(FormTest, TheShiftStateHoldsKeysAndButtonsOfTheMessageAndAltAsItIsNow)
{
    Send(WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, 20, 50);
    Send(WM_MOUSEMOVE, MK_CONTROL | MK_MBUTTON | MK_RBUTTON, 20, 50);
    // The extra buttons have no flag in the shift state, so it stays 0.
    Send(WM_MOUSEMOVE, MK_XBUTTON1 | MK_XBUTTON2, 20, 50);
    BYTE Keys[256];
    GetKeyboardState(Keys);
    // Mouse messages carry no flag for Alt, so the form has to take it from the keyboard state.
    // The high bit of a key's byte means that it is held down.
    Keys[VK_MENU] = 0x80;
    SetKeyboardState(Keys);
    Send(WM_MOUSEMOVE, MK_LBUTTON, 20, 50);
    // Released again both for the next check and for later tests, which share this thread's
    // keyboard state.
    Keys[VK_MENU] = 0;
    SetKeyboardState(Keys);
    Send(WM_MOUSEMOVE, MK_LBUTTON, 20, 50);
    EXPECT_EQ(Form->Log, (TLog{"Box1 move " + Shift(ssLeft | ssShift) + " 10,10",
                               "Box1 move " + Shift(ssCtrl | ssMiddle | ssRight) + " 10,10", "Box1 move 0 10,10",
                               "Box1 move " + Shift(ssLeft | ssAlt) + " 10,10", "Box1 move " + Shift(ssLeft) + " 10,10"}));
}

TEST_F(FormTest, ListsAndButtonsReportToTheirHandlers)
{
    const HWND Methods = Form->Methods->Handle();
    // The user's choice raises OnChange; the program's does not.
    SendMessageW(Methods, WM_KEYDOWN, VK_DOWN, 0);
    // Changes the selection from 2 to 0 without an entry in the log.
    Form->Methods->SetItemIndex(0);
    SendMessageW(Form->Go->Handle(), BM_CLICK, 0, 0);
    // An index beyond the items clears the selection when set by the program, again without
    // OnChange. The same mistake stored in a layout makes the load fail.
    Form->Methods->SetItemIndex(7);
    EXPECT_EQ(Form->Methods->ItemIndex(), -1);
    EXPECT_EQ(Form->Log, (TLog{"change 2", "click"}));
}

TEST_F(FormTest, AnExceptionFromAHandlerIsReportedAndTheFormGoesOn)
{
    Application->Initialize();
    TExceptionLog Exceptions;
    Application->SetOnException(TExceptionEvent(&Exceptions, &TExceptionLog::Report));
    Form->FailOnClick = true;
    SendMessageW(Form->Go->Handle(), BM_CLICK, 0, 0);
    Form->FailOnClick = false;
    // The second click shows that the button and its handler still work after the failure.
    SendMessageW(Form->Go->Handle(), BM_CLICK, 0, 0);
    // Exceptions is a local object, so the application must let go of it before the test ends.
    Application->SetOnException({});
    EXPECT_EQ(Exceptions.Reports, std::vector<std::string>{"click failed"});
    // The reported sender is the form, not the button that was clicked.
    EXPECT_EQ(Exceptions.Senders, std::vector<TObject*>{Form.get()});
    EXPECT_EQ(Form->Log, TLog{"click"});
}

TEST(Form, OnAScreenOfAnotherResolutionTheLayoutScalesWithItsText)
{
    const int Resolution = Screen->PixelsPerInch();
    ASSERT_EQ(Resolution, 96);
    // The resolution is shared by the whole program. It is changed only while the form loads and
    // put back at once, so the checks below also show that the form keeps what it was loaded with.
    Screen->SetPixelsPerInch(144);
    TTestForm Form(TestLayout);
    Screen->SetPixelsPerInch(Resolution);
    // -11 * 144 / 96 is -16.5, which rounds to -17.
    EXPECT_EQ(Form.Font().Height(), -17);
    EXPECT_EQ(Form.PixelsPerInch(), 144);
    const int Text = Form.TextHeight();
    ASSERT_NE(Text, 13) << "the font does not grow with the resolution";
    // Sizes grow with the measured height of the text against the stored TextHeight of 13, not
    // with 144 / 96. Text 26 pixels high, for example, would make the width 600.
    EXPECT_EQ(Form.ClientWidth(), ScaleValue(300, Text, 13));
    EXPECT_EQ(Form.ClientHeight(), ScaleValue(200, Text, 13));
    EXPECT_EQ(Form.Box2->Bounds(), ScaleBounds({120, 40, 100, 100}, Text, 13));
    EXPECT_EQ(Form.Methods->ItemHeight(), ScaleValue(13, Text, 13));
    EXPECT_EQ(ChildBounds(Form.Methods->Handle()).Height, ScaleValue(21, Text, 13));
}

TEST(Form, DestroyingTheFormDestroysItsWindows)
{
    auto* Form = new TTestForm(TestLayout);
    // Both handles are fetched beforehand, since there is no form left to ask after the delete.
    const HWND Window = Form->Handle();
    const HWND Button = Form->Go->Handle();
    delete Form;
    EXPECT_FALSE(IsWindow(Window));
    EXPECT_FALSE(IsWindow(Button));
}

TEST(Application, RunShowsTheMainFormAndEndsWhenItIsClosed)
{
    struct TMainForm : TTestForm {
        // CreateForm supplies nothing but the owner, so the layout is fixed here.
        explicit TMainForm(TComponent* AOwner) : TTestForm(TestLayout, AOwner) {}
    };
    TMainForm* Main = nullptr;
    Application->CreateForm(Main);
    ASSERT_EQ(Application->MainForm(), Main);
    // Closed as soon as the loop runs; the window is shown by then.
    PostMessageW(Main->Handle(), WM_CLOSE, 0, 0);
    // Kept for the last check: closing the main form destroys it, and Main must not be used once
    // Run has returned.
    const HWND Window = Main->Handle();
    Application->Run();
    // Closing the main form ends the loop, and the application then neither names nor owns a form
    // any more.
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(Application->MainForm(), nullptr);
    EXPECT_EQ(Application->ComponentCount(), 0);
    EXPECT_FALSE(IsWindow(Window));
}

}  // namespace
