#pragma once

#include <QString>

// The window that uploads one 3ds Max model (page 11) as the page manager reaches it.
class IF_WindowUploadModel {
public:
    virtual ~IF_WindowUploadModel() = default;

    // Refills the form for a new upload: the comma text of the 3ds Max plug-in (at least four parts: part 1
    // the version, part 2 the model file, part 3 the thumbnail), or empty for a file the user picks. Only
    // fills the form; nothing is uploaded until the user confirms.
    virtual void ReloadThisUI(QString args) = 0;
};
