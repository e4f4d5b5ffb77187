#pragma once

#include <QLabel>
#include <QPixmap>
#include <QString>

class HJ_QLabel;
class BoxShadowEffect;
class QGridLayout;

// A button drawn by style sheets: a normal and a hover style, an optional icon beside or above its caption,
// an optional drop shadow. Layout kinds: 1 icon and caption side by side, centred; 2 stacked, centred;
// 3 side by side at the top left; any other kind stacked at the top left.
//
// SetHover(true) holds the hover look: hover and clicks are ignored until SetHover(false). Subclasses change
// their own look in OnHoverIn and OnHoverOut.
class MyButtonAlphaBack : public QLabel {
    Q_OBJECT
public:
    // White translucent hover style, white border; the icon comes first.
    MyButtonAlphaBack(QWidget* parent, int kind, bool hasShadow);
    // No styles until the owner sets them.
    MyButtonAlphaBack(QWidget* parent, int kind, bool hasShadow, bool iconFirst);

    void SetIcon(const QString& path);
    void SetIconPixmap(const QPixmap& picture);
    void ShowIcon(bool show, const QString& path);
    void SetIconStyle(const QString& path, int width, int height);
    void SetText(const QString& text);
    void SetStyleSheets(const QString& hover, const QString& normal);
    void SetTextStyle(const QString& style);
    void SetHover(bool hover);
    void SetToolTipText(const QString& text);
    void SetPassMouseEvents(bool pass);
    void SetShadowOffset(int dx, int dy);
    void SetShadowBlur(int radius);
    // The button's look is an opaque box with corners of this radius: its shadow is drawn from that box
    // (BoxShadowEffect) instead of from a rendering of the button at each paint.
    void SetShadowOfOpaqueBox(qreal cornerRadius);
    void SetIconSpacing(int n);
    void SetOverlay(const QString& path, int width, int height, int x, int y);
    void SetOverlayHidden(bool hidden);
    // The id Iclicked(int) carries.
    void SetClickId(int id);

    virtual void OnHoverIn();
    virtual void OnHoverOut();

signals:
    void clicked();
    void Iclicked(int id);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    QGridLayout* m_layout = nullptr;
    HJ_QLabel* m_caption = nullptr;
    QWidget* m_iconArea = nullptr;
    QPixmap m_icon;
    BoxShadowEffect* m_shadow = nullptr;
    QWidget* m_overlay = nullptr;
    int m_kind = 0;
    bool m_hasShadow = false;
    QString m_hoverStyle;
    QString m_normalStyle;
    QString m_captionStyle;
    bool m_held = false;
    int m_id = 0;
    bool m_iconFirst = true;
    bool m_passMouseEvents = false;
    bool m_pressed = false;

private:
    void InitThisUI();
    bool sideBySide() const { return m_kind == 1 || m_kind == 3; }
};
