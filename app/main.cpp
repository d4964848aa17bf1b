/*
 * Ties the stored layout to the form and turns its events into changes of one calibration state.
 * The mouse, button and list handlers draw nothing themselves: they alter that state or the
 * timer's interval, and the next tick paints both views from whatever the state then holds.
 */
#include "app/main.h"

#include "platform/win32/component_class.h"
#include "render/refresh_cycle.h"

TForm1* Form1 = nullptr;

namespace {

// The classes the stored layout may use.
constexpr TComponentClass Form1Classes[] = {
    ComponentClass<TPaintBox>("TPaintBox"),
    ComponentClass<TLabel>("TLabel"),
    ComponentClass<TBevel>("TBevel"),
    ComponentClass<TComboBox>("TComboBox"),
    ComponentClass<TButton>("TButton"),
    ComponentClass<TQxHighResTimer>("TQxHighResTimer"),
    ComponentClass<TXPManifest>("TXPManifest"),
};

// The refresh runs every 25 ms from a press in a view until a release
// there, then every 250 ms.
constexpr uint32_t DragInterval = 25;
// A change made at rest, such as a click on Button1, can take up to this long to show.
constexpr uint32_t IdleInterval = 250;

// The oversampled surface is this many times a view's width and height.
constexpr int MaxSampleFactor = 4;

}  // namespace

TForm1::TForm1(TComponent* AOwner) : TForm(AOwner)
{
    // The names must be published before the layout loads, since loading looks the fields up by
    // them.
    PublishComponent("Paintbox1", Paintbox1);
    PublishComponent("PaintBox2", PaintBox2);
    PublishComponent("Label1", Label1);
    PublishComponent("Label2", Label2);
    PublishComponent("Bevel1", Bevel1);
    PublishComponent("Bevel2", Bevel2);
    PublishComponent("Label4", Label4);
    PublishComponent("Label5", Label5);
    PublishComponent("Bevel3", Bevel3);
    PublishComponent("Bevel4", Bevel4);
    PublishComponent("Label3", Label3);
    PublishComponent("AlgorythmComboBox", AlgorythmComboBox);
    PublishComponent("Button1", Button1);
    PublishComponent("AntialiasingCombobox", AntialiasingCombobox);
    PublishComponent("RefreshPaintboxTimer", RefreshPaintboxTimer);
    PublishComponent("XPManifest1", XPManifest1);

    PublishHandler("FormCreate", TNotifyEvent(this, &TForm1::FormCreate));
    PublishHandler("RefreshPaintboxTimerTimer", TNotifyEvent(this, &TForm1::RefreshPaintboxTimerTimer));
    PublishHandler("Paintbox1MouseDown", TMouseEvent(this, &TForm1::Paintbox1MouseDown));
    PublishHandler("Paintbox1MouseMove", TMouseMoveEvent(this, &TForm1::Paintbox1MouseMove));
    PublishHandler("Paintbox1MouseUp", TMouseEvent(this, &TForm1::Paintbox1MouseUp));
    PublishHandler("PaintBox2MouseDown", TMouseEvent(this, &TForm1::PaintBox2MouseDown));
    PublishHandler("PaintBox2MouseMove", TMouseMoveEvent(this, &TForm1::PaintBox2MouseMove));
    PublishHandler("PaintBox2MouseUp", TMouseEvent(this, &TForm1::PaintBox2MouseUp));
    PublishHandler("Button1Click", TNotifyEvent(this, &TForm1::Button1Click));
    PublishHandler("AntialiasingComboboxChange", TNotifyEvent(this, &TForm1::AntialiasingComboboxChange));

    // This has to come last: it raises OnCreate, so FormCreate runs before the constructor returns
    // and already uses Paintbox1.
    LoadLayoutResource("TForm1", Form1Classes);
}

// The layout's timer is running by now, but its first tick comes through the
// message loop, after this.
void TForm1::FormCreate(TObject*)
{
    // Matches the display list's stored selection, "4x Antialiasing".
    FCalibration.FSampleFactor = InitialSampleFactor;
    // Sized once for the largest factor, so that a change of factor needs no new surface: a view
    // 256 pixels wide gives 1024. Both views share the two surfaces, whose size comes from
    // Paintbox1 alone.
    FOversampledBitmap = std::make_unique<TBitmap>();
    FOversampledBitmap->SetPixelFormat(pf24bit);
    FOversampledBitmap->SetWidth(Paintbox1->Width() * MaxSampleFactor);
    FOversampledBitmap->SetHeight(Paintbox1->Height() * MaxSampleFactor);
    FDisplayBitmap = std::make_unique<TBitmap>();
    FDisplayBitmap->SetPixelFormat(pf24bit);
    FDisplayBitmap->SetWidth(Paintbox1->Width());
    FDisplayBitmap->SetHeight(Paintbox1->Height());
    InitCalibration(FCalibration);
}

void TForm1::RefreshPaintboxTimerTimer(TObject*)
{
    // The method is passed as a callable that reads the list during the refresh, which is why
    // AlgorythmComboBox needs no change handler.
    RefreshViews(*FOversampledBitmap, *FDisplayBitmap, FCalibration,
                 [this] { return AlgorythmComboBox->ItemIndex(); }, Paintbox1->Canvas(), PaintBox2->Canvas());
}

// A press alone leaves the point where it is; the first move with the button held shifts it.
void TForm1::Paintbox1MouseDown(TObject*, TMouseButton, TShiftState, int, int)
{
    RefreshPaintboxTimer->SetInterval(DragInterval);
}

// Only a move with the left button and nothing else held moves the point.
void TForm1::Paintbox1MouseMove(TObject*, TShiftState Shift, int X, int Y)
{
    if (Shift == ssLeft)
        MovePointTo(FCalibration, X, Y);
}

// The release of any button slows the refresh, even if the left one is still held.
void TForm1::Paintbox1MouseUp(TObject*, TMouseButton, TShiftState, int, int)
{
    RefreshPaintboxTimer->SetInterval(IdleInterval);
}

void TForm1::PaintBox2MouseDown(TObject*, TMouseButton, TShiftState, int X, int Y)
{
    RefreshPaintboxTimer->SetInterval(DragInterval);
    // The press position picks what is dragged, so this must precede the moves, which pass on only
    // the current position.
    GrabCorner(FCalibration, X, Y);
}

void TForm1::PaintBox2MouseMove(TObject*, TShiftState Shift, int X, int Y)
{
    if (Shift == ssLeft)
        DragCornersTo(FCalibration, X, Y);
}

// Nothing is let go in the calibration state here; the left-button test in the move handler is
// what ends a drag.
void TForm1::PaintBox2MouseUp(TObject*, TMouseButton, TShiftState, int, int)
{
    RefreshPaintboxTimer->SetInterval(IdleInterval);
}

void TForm1::Button1Click(TObject*)
{
    ResetCalibration(FCalibration);
}

void TForm1::AntialiasingComboboxChange(TObject*)
{
    // The position in the list, not its text, selects the factor, so reordering the layout's items
    // would change what each one does.
    SetSampleFactorFromIndex(FCalibration, AntialiasingCombobox->ItemIndex());
}
