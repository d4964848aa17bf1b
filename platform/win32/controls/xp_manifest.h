// Stands in a form's layout for the application manifest that gives the
// program the common controls of version 6 and with them the desktop's
// visual styles. The manifest itself is a resource of the executable; the
// component makes sure it is there.
#pragma once

#include "platform/core/component.h"

class TXPManifest : public TComponent {
public:
    using TComponent::TComponent;

    // Fails the loading of the layout when the program carries no manifest.
    void Loaded() override;
};
