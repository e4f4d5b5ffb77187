/*
 * Passes the base row the same look as its public constructor, except for the fixed width.
 */
#include "C_Icon_Label_C.h"

C_Icon_Label_C::C_Icon_Label_C(const QString& text, QWidget* owner, int id)
    : C_Icon_Label_A(text, owner, id,
                     Look{QStringLiteral(":/images/sys_lan_group.png"), 40,
                          QStringLiteral(":/images/button_A_out.png"), 125}) {}
