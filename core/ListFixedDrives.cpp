/*
 * Builds root texts from volumes read at construction, so later mounts stay unseen.
 */
#include "ListFixedDrives.h"

ListFixedDrives::ListFixedDrives() : m_volumes(Volumes::Current()->Fixed()) {}

QStringList ListFixedDrives::Roots() const {
    QStringList roots;
    for (const Volumes::Volume& v : m_volumes)
        roots << Volumes::RootText(v.mountPath);
    return roots;
}
