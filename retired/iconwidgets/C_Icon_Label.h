#pragma once

#include "IconRowParts.h"

#include <QWidget>

// Kept for compatibility: nothing in the client creates it.
// An entry of an old menu: a small icon and a plain text, grey under the mouse; a press emits clicked().
class C_Icon_Label : public QWidget {
    Q_OBJECT
public:
    C_Icon_Label(const QString& text, QWidget* owner);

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
