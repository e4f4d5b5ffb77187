#pragma once

#include <QObject>
#include <QString>

#include <functional>

// What a page sees of its popup ("ParentWidget"): one call that takes a plain command and answers text.
// Pages of the design site see this object only, never the popup widget and its slots.
class WebPopupBridge : public QObject {
    Q_OBJECT
public:
    using Call = std::function<QString(const QString&)>;
    WebPopupBridge(Call call, QObject* parent);

public slots:
    QString WebUIBridgeCall(QString command);

private:
    Call m_call;
};
