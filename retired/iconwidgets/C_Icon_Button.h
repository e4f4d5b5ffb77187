#pragma once

#include "IconRowParts.h"

#include <QPushButton>

// Kept for compatibility: nothing in the client creates it.
// A push button laid out as an icon and a plain text, grey under the mouse. A press emits its own clicked();
// the push button's clicked(bool) never fires, since its press handling is replaced.
class C_Icon_Button : public QPushButton {
    Q_OBJECT
public:
    C_Icon_Button(const QString& text, QWidget* owner);

    void SetText(const QString& text);
    void SetIcon(const QString& path);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QWidget* m_owner = nullptr;
    IconRowParts m_parts;
};
