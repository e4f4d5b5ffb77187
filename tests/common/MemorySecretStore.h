#pragma once

#include "SecretStore.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>

#include <functional>
#include <utility>

// A secret store of the tests' own: remembers in memory, or refuses everything, and answers at once. Held, it
// answers no call until Release, as a slow or locked secret service would; the calls held then take effect as
// they are answered, in their order or the last first.
class MemorySecretStore : public SecretStore {
public:
    bool refuse = false;
    int calls = 0;

    void Read(const QString& key, QObject* context, ReadAnswer answer) override {
        Answer(context, [this, key, answer] {
            const bool found = !refuse && m_values.contains(key);
            answer(found, found ? m_values.value(key) : QString());
        });
    }
    void Write(const QString& key, const QString& value, QObject* context, DoneAnswer answer) override {
        Answer(context, [this, key, value, answer] {
            if (!refuse)
                m_values.insert(key, value);
            answer(!refuse);
        });
    }
    void Remove(const QString& key, QObject* context, DoneAnswer answer) override {
        Answer(context, [this, key, answer] {
            if (!refuse)
                m_values.remove(key);
            answer(!refuse);
        });
    }

    QMap<QString, QString> Values() const { return m_values; }
    void Clear() {
        m_values.clear();
        m_held.clear();
        m_holding = false;
        refuse = false;
        calls = 0;
    }
    void Hold() { m_holding = true; }
    int Held() const { return int(m_held.size()); }
    // Answers the calls held, and every later call at once.
    void Release(bool lastFirst = false) {
        m_holding = false;
        while (!m_held.isEmpty()) {
            const HeldCall call = lastFirst ? m_held.takeLast() : m_held.takeFirst();
            if (call.context)
                call.answer();
        }
    }

private:
    struct HeldCall {
        QPointer<QObject> context;
        std::function<void()> answer;
    };
    void Answer(QObject* context, std::function<void()> answer) {
        ++calls;
        if (m_holding)
            m_held.append({QPointer<QObject>(context), std::move(answer)});
        else
            answer();
    }

    QMap<QString, QString> m_values;
    bool m_holding = false;
    QList<HeldCall> m_held;
};
