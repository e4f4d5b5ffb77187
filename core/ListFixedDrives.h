#pragma once

#include "Volumes.h"

#include <QList>
#include <QStringList>

// The machine's fixed volumes (see Volumes::IsFixed) as the client lists its drives: one root text per
// volume, the mount path followed by "/", in path order. Read once, when constructed.
class ListFixedDrives {
public:
    ListFixedDrives();

    QStringList Roots() const;
    // The volumes behind the roots, in the same order.
    const QList<Volumes::Volume>& Entries() const { return m_volumes; }

private:
    QList<Volumes::Volume> m_volumes;
};
