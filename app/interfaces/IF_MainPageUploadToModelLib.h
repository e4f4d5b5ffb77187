#pragma once

#include <QWidget>

// The model library's batch upload page (page 317) as the page manager reaches it: the top-bar navigation
// has it reload its category list before it is shown. The page registers itself under 317.
class IF_MainPageUploadToModelLib : public QWidget {
    Q_OBJECT
public:
    explicit IF_MainPageUploadToModelLib(QWidget* parent = nullptr) : QWidget(parent) {}

public slots:
    virtual void slot_refresh_ctg_list() = 0;
};
