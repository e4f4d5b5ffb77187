#include "IF_WidgetMaker.h"
#include "IF_WidgetMaker_Placeholder.h"
#include "LogWriter.h"

#include <QMap>
#include <QMutex>
#include <QMutexLocker>

namespace {

QMutex& makersMutex() {
    static QMutex mutex;
    return mutex;
}

QMap<QString, IF_WidgetMaker::Maker>& makers() {
    static QMap<QString, IF_WidgetMaker::Maker> map;
    return map;
}

// A page, window or part that no library makes is empty in the client: said in the log and on the console,
// so a missing maker shows in the field and in every test that runs the client.
IF_WidgetMaker_Placeholder* Fallback(const QString& className, QWidget* parent, int pageId) {
    LogWriter::Instance()->Write(QStringLiteral(" no maker for ") + className, 2);
    qWarning("[Warn] no maker for %s", qPrintable(className));
    return new IF_WidgetMaker_Placeholder(className, parent, pageId);
}

} // namespace

void IF_WidgetMaker::Register(const QString& className, Maker maker) {
    QMutexLocker lock(&makersMutex());
    if (maker)
        makers().insert(className, std::move(maker));
    else
        makers().remove(className);
}

bool IF_WidgetMaker::Has(const QString& className) {
    QMutexLocker lock(&makersMutex());
    return makers().contains(className);
}

QWidget* IF_WidgetMaker::Make(const QString& className, QWidget* parent, int pageId) {
    if (QWidget* made = MakeRegistered(className, parent, pageId))
        return made;
    return Fallback(className, parent, pageId);
}

QWidget* IF_WidgetMaker::MakePart(const QString& className, QWidget* parent, int forPageId) {
    if (QWidget* made = MakeRegistered(className, parent, forPageId))
        return made;
    return Fallback(className, parent, 0);
}

QWidget* IF_WidgetMaker::MakeRegistered(const QString& className, QWidget* parent, int pageId) {
    Maker maker;
    {
        QMutexLocker lock(&makersMutex());
        maker = makers().value(className);
    }
    // The maker runs outside the lock: the widget it builds may ask for widgets of its own.
    return maker ? maker(parent, pageId) : nullptr;
}
