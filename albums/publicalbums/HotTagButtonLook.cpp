/*
 * Dresses a button as a hot tag with two box styles, a caption colour and a shadow. The leading
 * dot in each selector matches exactly that class, so a subclass of the button would not take the
 * box.
 */
#include "HotTagButtonLook.h"
#include "MyButtonAlphaBack.h"

void ApplyHotTagButtonLook(MyButtonAlphaBack* button) {
    button->SetStyleSheets(QStringLiteral(".MyButtonAlphaBack{background: rgb(181,187,217);border:1px solid "
                                          "rgb(145,169,196);border-radius: 3px;}"),
                           QStringLiteral(".MyButtonAlphaBack{background: rgb(251,252,253);border:1px solid "
                                          "rgb(223,223,223);border-radius: 3px;}"));
    button->SetTextStyle(QStringLiteral("color: rgb(51,51,51);"));
    button->SetShadowOffset(1, 1);
    // Both looks are opaque boxes with corners of 3 pixels.
    button->SetShadowOfOpaqueBox(3);
    button->ShowIcon(false, QString());
}
