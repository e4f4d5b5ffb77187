#pragma once

#include "My_button_Style_B.h"

#include <QString>

// Kept for compatibility: nothing in the client creates a My_button_Style_A.
//
// A picture button that, once its style state has been set to 2 or more, alternates between pictures 2 and 3
// on each click. Its mouse handling is My_button_Style_B's: hover does not change the picture, and the parent
// also sees the release. The hint text is only kept, never shown.
class My_button_Style_A : public My_button_Style_B {
    Q_OBJECT
public:
    // Hint "请先开通文件仓库"; clicks toggle the picture.
    My_button_Style_A(int stateCount, QWidget* parent = nullptr);
    // The given hint; clicks do not toggle the picture.
    My_button_Style_A(const QString& hint, int stateCount, QWidget* parent = nullptr);

    // Shows picture s when s differs from the style state.
    void SetStyleState(int s);
    int StyleState() const { return m_styleState; }

public slots:
    void slot_clicked();

private:
    int m_styleState = -1;
    QString m_hint;
};
