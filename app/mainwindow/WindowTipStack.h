#pragma once

#include <QString>
#include <QWidget>

class QVBoxLayout;

// Short-lived messages near the bottom edge of a window, for desktops without a system tray: each tip shows
// its title over its text for the time given and then goes, newer tips below older ones. The stack never
// takes the mouse or the focus and blocks nothing, so the window works on beneath it.
class WindowTipStack : public QWidget {
    Q_OBJECT
public:
    // At most this many tips show at once; a new one pushes the oldest out.
    static constexpr int kMaxTips = 4;
    // The tips keep this far from the window's bottom edge, above the bottom bar.
    static constexpr int kBottomMargin = 44;

    // The window's stack, made on first use as a child of the window.
    static WindowTipStack* Of(QWidget* window);

    // Shows a tip for that many milliseconds; the texts are shown as plain text.
    void Add(const QString& title, const QString& text, int milliseconds);
    int Count() const;
    // Takes every tip away at once (the end of the signed-in account's session does).
    void Clear();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WindowTipStack(QWidget* window);
    void Place();

    QVBoxLayout* m_tips = nullptr;
};
