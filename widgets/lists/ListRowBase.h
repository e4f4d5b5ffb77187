#pragma once

#include <QWidget>

class ListTableBase;

// What every row base shares: mouse events turned into clicked(), mouseIn(), mouseOut() and dowm_clicked(),
// at most one selected row per table (the last one clicked), and no reaction to the mouse while the table
// rebuilds or while input is off. A release anywhere after a press on the row counts as a click.
class ListRowBase : public QWidget {
    Q_OBJECT

public:
    // Unselects the row (with the look of a mouse leaving it).
    void ResetSelection();
    // Selects the row without a click, with the look a click leaves once the mouse has gone: for a row built
    // again for the selected record of its list. The other rows are left alone.
    void RestoreSelection();
    bool IsSelected() const { return selected; }
    // Off: the row ignores the mouse. On at construction.
    void SetInputEnabled(bool enabled) { inputEnabled = enabled; }

signals:
    void clicked();
    void mouseIn();
    void mouseOut();
    void dowm_clicked();

protected:
    explicit ListRowBase(ListTableBase* table);

    void ClearOtherSelections();

    // The look of the mouse coming over the row and of it leaving, with mouseIn() and mouseOut() (a leaving also
    // ends a press): what the mouse's coming and going show, and what a selection set or reset without the
    // mouse shows. A row with a look of its own overrides these, calling its base's where it keeps the signals;
    // the mouse events themselves stay the base's.
    virtual void MouseInLook();
    virtual void MouseOutLook();

    void enterEvent(QEnterEvent* event) final;
    void leaveEvent(QEvent* event) final;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    bool pressed = false;
    bool selected = false;
    bool inputEnabled = true;

private:
    bool Ignored() const;

    ListTableBase* m_table;
};
