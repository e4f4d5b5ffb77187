#pragma once

#include <QMenu>

// Kept for compatibility: nothing in the client creates a C_QMenu.
//
// A menu that reports every time it hides, also after an action was chosen.
class C_QMenu : public QMenu {
    Q_OBJECT
public:
    explicit C_QMenu(QWidget* parent = nullptr);

    void Clear();
    void Close();
    void HideTearOff();
    void SetHidden(bool hidden);

signals:
    void signalDelete();

protected:
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};
