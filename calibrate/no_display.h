// The display of --no-window: it draws nothing and is never cancelled.
#pragma once

#include "calibrate/cross_display.h"

class TNoDisplay : public TCrossDisplay {
public:
    explicit TNoDisplay(TScreenSize Screen) : FScreen(Screen) {}
    TScreenSize Screen() const override { return FScreen; }
    void Show(const TCrossPrompt&) override {}
    bool KeepGoing() override { return true; }

private:
    TScreenSize FScreen;
};
