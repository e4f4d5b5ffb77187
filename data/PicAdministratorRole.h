#pragma once

#include <functional>

class QObject;

// The picture-cache administrator of the transfer library as the catalogue driver sees it: it keeps the
// thumbnail folder bounded and hears of every finished thumbnail. The transfer library registers a factory
// at start-up; while none is registered Create gives null.
class PicAdministratorRole {
public:
    virtual ~PicAdministratorRole() = default;

    // Scans the thumbnail folder and starts the periodic trim.
    virtual void Start() = 0;
    // The object with the slot Slot_Thumb_Finishedloading(QString) for each finished thumbnail.
    virtual QObject* Receiver() = 0;

    // An administrator owned by the caller, living on the calling thread.
    using Factory = std::function<PicAdministratorRole*()>;
    static void RegisterFactory(Factory factory);
    static PicAdministratorRole* Create();
};
