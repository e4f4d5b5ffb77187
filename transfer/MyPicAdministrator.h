#pragma once

#include "PicAdministrator.h"

#include <QStringList>

// The thumbnail cache of the client: at start it keeps the 1000 most recently modified pictures of the
// thumbnail folder "Images/" and deletes the others.
class MyPicAdministrator : public PicAdministrator {
    Q_OBJECT
public:
    MyPicAdministrator() = default;

    void LoadCurrentQueue() override;

    // Collects the pictures (complete suffix containing "png" or "jpg") of a folder tree, depth first.
    static void ScanImages(const QString& folder, QStringList& pictures);
    // The first file's last modification is later than the second's.
    static bool IsModifiedLater(const QString& first, const QString& second);
};
