#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

// What the pages of one view may hand to its published objects over time, kept by the client: a page's own
// bound lives in its document and starts afresh with each one, so a page that reloads itself, or two pages
// of the view's origins that move to each other, would get a new one each time. It fills at
// IF_WebPages::kMaxPageCallCharactersPerSecond up to IF_WebPages::kMaxPageCallBurst, from full when the
// view is made.
class PageCallBudget {
public:
    PageCallBudget();
    // Takes size from what is left, if there is as much.
    bool Spend(qint64 size);
    // How long until it is full again.
    int MsUntilFull();

private:
    void Fill();

    double m_left;
    QElapsedTimer m_filled;
};

// Stands for one published object on the channel a view gives to the pages of its origins: a call the
// budget admits goes on to the object, any other is answered "" and never reaches it.
class PageCallGate : public QObject {
    Q_OBJECT
public:
    // admit(length of the call's text) says whether the call may go on.
    PageCallGate(std::function<bool(int length)> admit, QObject* parent);
    void SetTarget(QObject* target) { m_target = target; }

public slots:
    QString WebUIBridgeCall(QString command);

private:
    std::function<bool(int length)> m_admit;
    QPointer<QObject> m_target;
};
