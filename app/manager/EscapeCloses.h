#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QShortcut;
class QWidget;

// Escape on the popup's window closes the popup as its own ✕ or 取消 does, while the popup shows. Of the
// popups shown at once in one window (a form over the pages and a popup over it), Escape closes the top one
// alone, and the next Escape the one under it; no page and no window goes with it. Lives with the popup.
// GUI thread.
class EscapeCloses : public QObject {
    Q_OBJECT
public:
    EscapeCloses(QWidget* popup, std::function<void()> close);
    ~EscapeCloses() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Closes the top popup shown in the window of this one's popup.
    void Pressed();

    QPointer<QWidget> m_popup;
    std::function<void()> m_close;
    QShortcut* m_shortcut = nullptr;
};
