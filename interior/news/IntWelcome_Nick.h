#pragma once

#include "Welcome_Nick.h"

// The greeting of the Interior news window's head: the Generic greeting on the Interior pictures, in
// near-white type.
class IntWelcome_Nick : public Welcome_Nick {
    Q_OBJECT
public:
    explicit IntWelcome_Nick(QWidget* head);
};
