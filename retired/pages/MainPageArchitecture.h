#pragma once

// Kept for compatibility: compiled into the client, created by nothing.

#include <QWidget>

class QGridLayout;

// A content page of an earlier Generic main window (page 303) that shows one static picture.
class MainPageArchitecture : public QWidget {
    Q_OBJECT

public:
    // The owner is kept and not read.
    explicit MainPageArchitecture(QWidget* owner);

private:
    void InitThisUI();

    QGridLayout* layout = nullptr;
    QWidget* picture = nullptr;
    QWidget* owner = nullptr;
};
