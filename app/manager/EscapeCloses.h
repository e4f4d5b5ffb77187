#pragma once

#include <QObject>

#include <functional>

class QShortcut;
class QWidget;

// Escape on the popup's window closes the popup as its own ✕ or 取消 does, while the popup shows (and only
// then, so that two popups made at once never share the key). Lives with the popup. GUI thread.
class EscapeCloses : public QObject {
    Q_OBJECT
public:
    EscapeCloses(QWidget* popup, std::function<void()> close);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_popup = nullptr;
    QShortcut* m_shortcut = nullptr;
};
