#include "app/main.h"

#include "platform/component_class.h"

TForm1* Form1 = nullptr;

namespace {

// The classes the stored layout may use.
constexpr TComponentClass Form1Classes[] = {
    ComponentClass<TPaintBox>("TPaintBox"), ComponentClass<TLabel>("TLabel"),
    ComponentClass<TBevel>("TBevel"),       ComponentClass<TComboBox>("TComboBox"),
    ComponentClass<TButton>("TButton"),     ComponentClass<TXPManifest>("TXPManifest"),
};

}  // namespace

TForm1::TForm1(TComponent* AOwner) : TForm(AOwner)
{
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
    PublishComponent("XPManifest1", XPManifest1);

    PublishHandler("FormCreate", TNotifyEvent(this, &TForm1::FormCreate));
    PublishHandler("Paintbox1MouseMove", TMouseMoveEvent(this, &TForm1::Paintbox1MouseMove));
    PublishHandler("PaintBox2MouseDown", TMouseEvent(this, &TForm1::PaintBox2MouseDown));
    PublishHandler("PaintBox2MouseMove", TMouseMoveEvent(this, &TForm1::PaintBox2MouseMove));
    PublishHandler("Button1Click", TNotifyEvent(this, &TForm1::Button1Click));
    PublishHandler("AntialiasingComboboxChange", TNotifyEvent(this, &TForm1::AntialiasingComboboxChange));

    LoadLayoutResource("TForm1", Form1Classes);
}

void TForm1::FormCreate(TObject*)
{
    // Matches the display list's stored selection, "4x Antialiasing".
    FCalibration.FSampleFactor = InitialSampleFactor;
    InitCalibration(FCalibration);
}

// Only a move with the left button and nothing else held moves the point.
void TForm1::Paintbox1MouseMove(TObject*, TShiftState Shift, int X, int Y)
{
    if (Shift == ssLeft)
        MovePointTo(FCalibration, X, Y);
}

void TForm1::PaintBox2MouseDown(TObject*, TMouseButton, TShiftState, int X, int Y)
{
    GrabCorner(FCalibration, X, Y);
}

void TForm1::PaintBox2MouseMove(TObject*, TShiftState Shift, int X, int Y)
{
    if (Shift == ssLeft)
        DragCornersTo(FCalibration, X, Y);
}

void TForm1::Button1Click(TObject*)
{
    ResetCalibration(FCalibration);
}

void TForm1::AntialiasingComboboxChange(TObject*)
{
    SetSampleFactorFromIndex(FCalibration, AntialiasingCombobox->ItemIndex());
}
