#pragma once

#include "C_Icon_Label_A.h"

// Kept for compatibility: nothing in the client creates it.
// A row like C_Icon_Label_A, 125 pixels wide.
class C_Icon_Label_C : public C_Icon_Label_A {
    Q_OBJECT
public:
    C_Icon_Label_C(const QString& text, QWidget* owner, int id);
};
