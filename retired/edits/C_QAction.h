#pragma once

#include <QAction>

#include <string>

// Kept for compatibility: nothing in the client creates a C_QAction.
//
// A menu action that carries a string and sends a copy of it when triggered.
class C_QAction : public QAction {
    Q_OBJECT
public:
    C_QAction(const QString& text, const std::string& data, QObject* parent);

    std::string Data() const;
    void SetData(const std::string& data);

signals:
    void triggered_signals(std::string data);

public slots:
    void triggered_slots();

private:
    std::string m_data;
};
