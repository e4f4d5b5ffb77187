#pragma once

#include "CallExecutor.h"
#include "GenerousWaits.h"

#include <QTest>

#include <atomic>
#include <future>
#include <memory>
#include <utility>

// Every thread of the executor's pool busy until Release, so that what is queued meanwhile gets its turn only
// then. The threads wait on one future, which wakes them all at once.
class PoolHeld {
public:
    // False when the threads could not all be had.
    bool Hold() {
        for (int i = 0; i < CallExecutor::kPoolThreads; ++i) {
            CallExecutor::Pool().Post([state = m_state] {
                ++state->holding;
                state->opened.wait();
            });
        }
        return QTest::qWaitFor([this] { return m_state->holding.load() == CallExecutor::kPoolThreads; },
                               StateWaitMs());
    }
    void Release() {
        if (!std::exchange(m_released, true))
            m_state->gate.set_value();
    }
    ~PoolHeld() { Release(); }

private:
    struct State {
        std::promise<void> gate;
        std::shared_future<void> opened = gate.get_future().share();
        std::atomic<int> holding{0};
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
    bool m_released = false;
};
