#pragma once

#include "IconRowParts.h"

#include <QWidget>

// Kept for compatibility: nothing in the client creates it.
// A selectable row of an old menu: a group icon and a text on a button picture that lightens under the mouse.
// A press emits clicked(id) unless the row is selected; a selected row keeps its selection picture.
class C_Icon_Label_A : public QWidget {
    Q_OBJECT
public:
    C_Icon_Label_A(const QString& text, QWidget* owner, int id);

    void SetText(const QString& text);
    void SetIcon(const QString& path);
    void Select();
    void Unselect();
    bool IsSelected() const { return m_selected; }
    void SetId(int id);
    int Id() const { return m_id; }

signals:
    void clicked(int id);

protected:
    // How a member of the family differs from this row in its building.
    struct Look {
        QString iconPath;
        int iconColumnWidth = 40;
        QString background;
        int fixedWidth = 0; // 0: none
    };
    C_Icon_Label_A(const QString& text, QWidget* owner, int id, const Look& look);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

    int m_id = 0;
    bool m_selected = false;
    QWidget* m_owner = nullptr;
    IconRowParts m_parts;
};
