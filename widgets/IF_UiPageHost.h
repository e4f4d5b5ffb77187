#pragma once

#include <QPoint>
#include <QString>

class QWidget;

// What the common widgets need of the page manager: where the main window stands, a place to register a
// widget under its page id, and the rolling messages. The widget library cannot see the page manager, so
// the page manager implements this interface and registers it at start-up; tests register a stand-in.
// With none registered the calls do nothing and answer with empty values.
class IF_UiPageHost {
public:
    virtual ~IF_UiPageHost();

    // Global position of the main window's top-left corner.
    virtual QPoint MainWindowGlobalPos() const = 0;
    // Registers `page` under `pageId` (the loading mask registers as 99999).
    virtual void RegisterPage(int pageId, QWidget* page) {}
    // The rolling message `step` away from the shown one (-1 previous, +1 next); false when none.
    virtual bool GetRollMessage(QString& text, QString& link, int step) { return false; }

    // The caller keeps ownership and unregisters (null) before destroying it.
    static void Register(IF_UiPageHost* host);
    static IF_UiPageHost* Registered();
};
