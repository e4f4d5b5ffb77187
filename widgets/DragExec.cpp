/*
 * Sends a drag to QDrag::exec or to a substitute held in one atomic pointer. A null pointer
 * selects the static default, so Current returns a usable object without any Install call.
 */
#include "DragExec.h"

#include <QDrag>

#include <atomic>

namespace {

class SystemDragExec : public DragExec {
public:
    Qt::DropAction Exec(QDrag* drag, Qt::DropActions supported, Qt::DropAction defaultAction) override {
        return drag->exec(supported, defaultAction);
    }
};

SystemDragExec s_system;
std::atomic<DragExec*> s_installed{nullptr};

} // namespace

DragExec::~DragExec() = default;

DragExec* DragExec::Current() {
    DragExec* installed = s_installed.load();
    return installed ? installed : &s_system;
}

void DragExec::Install(DragExec* exec) {
    s_installed.store(exec);
}
