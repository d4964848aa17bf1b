// The unit main: the program's one window, Form1 of class TForm1, built from
// its stored layout (main.layout). It holds the calibration state and the
// two drawing surfaces, redraws both views on every tick of its timer, and
// binds the controls' events to the calibration state and the timer.
#pragma once

#include <memory>

#include "model/calibration.h"
#include "platform/win32/controls/bevel.h"
#include "platform/win32/controls/button.h"
#include "platform/win32/controls/combo_box.h"
#include "platform/win32/controls/label.h"
#include "platform/win32/controls/paint_box.h"
#include "platform/win32/controls/xp_manifest.h"
#include "platform/win32/form.h"
#include "platform/win32/graphics/bitmap.h"
#include "timer/QxHighResTimer.h"

class TForm1 : public TForm {
public:
    // Loads the stored layout and raises OnCreate (FormCreate).
    explicit TForm1(TComponent* AOwner);

    // The layout's components, in stored order, bound by name.
    TPaintBox* Paintbox1 = nullptr;
    TPaintBox* PaintBox2 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TBevel* Bevel1 = nullptr;
    TBevel* Bevel2 = nullptr;
    TLabel* Label4 = nullptr;
    TLabel* Label5 = nullptr;
    TBevel* Bevel3 = nullptr;
    TBevel* Bevel4 = nullptr;
    TLabel* Label3 = nullptr;
    TComboBox* AlgorythmComboBox = nullptr;
    TButton* Button1 = nullptr;
    TComboBox* AntialiasingCombobox = nullptr;
    TQxHighResTimer* RefreshPaintboxTimer = nullptr;
    TXPManifest* XPManifest1 = nullptr;

    // The handlers the layout binds by name.
    void FormCreate(TObject* Sender);
    void RefreshPaintboxTimerTimer(TObject* Sender);
    void Paintbox1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Paintbox1MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void Paintbox1MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void PaintBox2MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void PaintBox2MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void PaintBox2MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Button1Click(TObject* Sender);
    void AntialiasingComboboxChange(TObject* Sender);

    // The state the handlers change, for reading.
    const TCalibration& Calibration() const { return FCalibration; }

private:
    // Made in FormCreate, kept until the window goes at the end of the run.
    std::unique_ptr<TBitmap> FOversampledBitmap;
    std::unique_ptr<TBitmap> FDisplayBitmap;
    TCalibration FCalibration;
};

extern TForm1* Form1;
