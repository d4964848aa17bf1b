// The display of --no-window: it draws nothing, is never cancelled and
// receives no touches.
#pragma once

#include "calibrate/cross_display.h"

class TNoDisplay : public TCrossDisplay {
public:
    explicit TNoDisplay(TScreenSize Screen) : FScreen(Screen) {}
    TScreenSize Screen() const override { return FScreen; }
    void Show(const TCrossPrompt&) override {}
    void ShowResult(const TResultScreen&) override {}
    bool KeepGoing() override { return true; }
    bool TouchesThroughStack() const override { return false; }
    std::optional<TPointerEvent> NextPointer(int32_t) override { return std::nullopt; }

private:
    TScreenSize FScreen;
};
