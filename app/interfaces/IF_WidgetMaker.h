#pragma once

#include <QString>

#include <functional>

class QWidget;

// How app/ makes a page, window or part whose class lives in a higher library (browse/, albums/, popups/…):
// the higher library registers a maker under the name of the class the shell asks for, and the shell asks
// by that name with its page id. Without a maker the shell gets an empty placeholder of that name that
// registers the page id with the page manager, so every id the shell fills is known; each such fallback is
// logged as "[Warn] no maker for <class>" (log file and console), since the client shows nothing there.
//
// Makers are registered at start-up and asked for on the GUI thread.
class IF_WidgetMaker {
public:
    // Makes the widget with the parent; pageId is the id the shell gives the widget (0 for a widget that has
    // none). A made widget registers its own id, as every page does.
    using Maker = std::function<QWidget*(QWidget* parent, int pageId)>;

    // Registers or replaces the maker of the class; an empty maker removes it.
    static void Register(const QString& className, Maker maker);
    static bool Has(const QString& className);
    // The widget made by the registered maker, else a placeholder (a maker that made nothing counts as none).
    static QWidget* Make(const QString& className, QWidget* parent, int pageId = 0);
    // A widget that serves a page without being one (a page's browse frame, a side menu for a page id): its
    // maker gets the page id, and its placeholder registers nothing, so the page keeps its id.
    static QWidget* MakePart(const QString& className, QWidget* parent, int forPageId);

private:
    // The registered maker's widget; null without a maker or when it made nothing.
    static QWidget* MakeRegistered(const QString& className, QWidget* parent, int pageId);
};
