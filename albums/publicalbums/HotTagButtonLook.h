#pragma once

class MyButtonAlphaBack;

// The look the hot-tag buttons of the public album pages share: light face, blue-grey while held or
// hovered, dark caption, a small shadow and no icon. The caller sets the caption and size.
void ApplyHotTagButtonLook(MyButtonAlphaBack* button);
