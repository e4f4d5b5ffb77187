#pragma once

#include "IF_UiPageHost.h"
#include "KitTestSupport.h"
#include "WidgetTime.h"

#include <QImage>
#include <QList>
#include <QPair>
#include <QPalette>
#include <QPixmap>
#include <QString>
#include <QWidget>

// What the tests of the form widgets share, beside the kit's mouse steps and temporary HOME.
namespace forms {

// A page host that records what the widgets ask of it and serves rolling messages from a list.
class RecordingPageHost : public IF_UiPageHost {
public:
    QList<QPair<int, QWidget*>> registered;
    QList<QPair<QString, QString>> messages; // text, link
    QList<int> steps;
    int shown = 0;

    QPoint MainWindowGlobalPos() const override { return QPoint(100, 80); }
    void RegisterPage(int pageId, QWidget* page) override { registered.append({pageId, page}); }
    bool GetRollMessage(QString& text, QString& link, int step) override {
        steps.append(step);
        if (messages.isEmpty())
            return false;
        shown = (shown + step + messages.size()) % messages.size();
        text = messages.at(shown).first;
        link = messages.at(shown).second;
        return true;
    }
};

// True when the two pictures have the same size and pixels.
inline bool SamePicture(const QImage& a, const QImage& b) {
    return !a.isNull() && a.size() == b.size() &&
           a.convertToFormat(QImage::Format_ARGB32) == b.convertToFormat(QImage::Format_ARGB32);
}

inline bool ShowsPicture(const QPixmap& shown, const QString& path) {
    return SamePicture(shown.toImage(), QImage(path));
}

// The picture a widget has as its background (SetBackgroundImage), or a null image.
inline QImage BackgroundPicture(const QWidget* widget) {
    return widget->palette().brush(QPalette::Window).texture().toImage();
}

// A test with its temporary HOME, manual widget ticks and a recording page host registered.
class FormsTest : public QObject {
    Q_OBJECT
protected:
    TemporaryHome m_home;
    RecordingPageHost m_host;

private slots:
    void initTestCase() {
        QVERIFY(m_home.isValid());
        m_home.Enter();
        WidgetTime::SetManualTicks(true);
        IF_UiPageHost::Register(&m_host);
    }
    void cleanupTestCase() { IF_UiPageHost::Register(nullptr); }
};

// Gives every manual timer of the widget that many ticks.
inline void Ticks(QObject* owner, int count) {
    for (int i = 0; i < count; ++i)
        WidgetTime::Tick(owner);
}

} // namespace forms
