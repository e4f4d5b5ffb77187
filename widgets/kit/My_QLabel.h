#pragma once

#include <QLabel>

// A label the mouse passes through, to whatever lies below it.
class My_QLabel : public QLabel {
    Q_OBJECT
public:
    explicit My_QLabel(QWidget* parent = nullptr);
};
