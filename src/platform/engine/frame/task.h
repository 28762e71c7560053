#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "platform/engine/frame/operation.h"

namespace vyr {

/// A coroutine that is resumed at most once per frame. `Component::StartTask` runs it.
///
///     Task FadeOut(Handle<Lamp> lamp) {
///         while (lamp && lamp->Dim()) co_await NextFrame();
///     }
///
/// Take arguments by value, and do not write a task as a capturing lambda: both outlive the call that made the task.
/// `co_await` of another task runs that one to its end, and passes on what it throws.
class [[nodiscard]] Task {
public:
    struct promise_type;
    using Coroutine = std::coroutine_handle<promise_type>;

    /// When a suspended task goes on.
    struct Condition {
        std::function<bool()> ready;  ///< Empty: at the next chance.
        bool after_drawing = false;
    };

    struct promise_type {
        Task get_return_object() { return Task(Coroutine::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }

        Condition condition;
        Coroutine awaited;  ///< The inner task that this one waits for.
        std::exception_ptr failure;
    };

    Task() = default;
    Task(Task&& other) noexcept : mCoroutine(std::exchange(other.mCoroutine, {})) {}
    Task& operator=(Task other) noexcept {
        std::swap(mCoroutine, other.mCoroutine);
        return *this;
    }
    ~Task() {
        if (mCoroutine) mCoroutine.destroy();
    }

    bool await_ready() const { return !mCoroutine; }
    bool await_suspend(Coroutine outer);
    void await_resume() const;

private:
    friend class TaskScheduler;

    explicit Task(Coroutine coroutine) : mCoroutine(coroutine) {}
    /// Runs `coroutine` to its next wait, innermost task first.
    static void Step(Coroutine coroutine);
    const Condition& WaitsFor() const;

    Coroutine mCoroutine;
};

/// What a task awaits; made by the functions below.
class [[nodiscard]] Wait {
public:
    explicit Wait(Task::Condition condition) : mCondition(std::move(condition)) {}

    bool await_ready() const { return false; }
    void await_suspend(Task::Coroutine task) { task.promise().condition = std::move(mCondition); }
    void await_resume() const {}

private:
    Task::Condition mCondition;
};

// Each of these ends the step: the task goes on in a later frame even if there is nothing left to wait for.
Wait NextFrame();
/// Of game time.
Wait WaitSeconds(float seconds);
Wait WaitUntil(std::function<bool()> ready);
/// A null operation counts as done.
Wait WaitFor(std::shared_ptr<const Operation> operation);

/// Goes on once the current frame is drawn.
Wait EndOfFrame();

}  // namespace vyr
