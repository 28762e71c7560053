#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/lua/state.h"

namespace vyr {

/// Runs a chunk and gives its results. A Lua error fails the test.
inline std::vector<lua::Value> RunLua(lua::State& lua, std::string_view chunk) {
    lua::Outcome outcome = lua.TryRun(chunk, "test");
    if (!outcome) ADD_FAILURE() << *outcome.error << "\nin:\n" << chunk;
    return std::move(outcome.results);
}

/// The value of an expression. One that is no `T` fails the test.
template <class T>
T EvalLua(lua::State& lua, std::string_view expression) {
    const auto results = RunLua(lua, "return " + std::string(expression));
    const lua::Value value = results.empty() ? lua::Value() : results.front();
    std::optional<T> result = value.As<T>();
    if (!result) ADD_FAILURE() << expression << " gives " << value.ToString();
    return std::move(result).value_or(T{});
}

/// The message of the error that a chunk raises. A chunk that raises none fails the test.
inline std::string LuaError(lua::State& lua, std::string_view chunk) {
    const lua::Outcome outcome = lua.TryRun(chunk, "test");
    if (outcome) ADD_FAILURE() << "no error from:\n" << chunk;
    return outcome.error.value_or("");
}

/// A fixture with a state of its own. An error of a protected call fails the test, unless the test takes it.
class LuaTest : public testing::Test {
protected:
    LuaTest() {
        lua.SetErrorReporter([this](const std::string& message) { mReports.push_back(message); });
    }
    ~LuaTest() override { EXPECT_THAT(mReports, testing::IsEmpty()); }

    std::vector<lua::Value> Run(std::string_view chunk) { return RunLua(lua, chunk); }
    template <class T>
    T Eval(std::string_view expression) {
        return EvalLua<T>(lua, expression);
    }
    std::string ErrorOf(std::string_view chunk) { return LuaError(lua, chunk); }
    std::vector<std::string> TakeReports() { return std::exchange(mReports, {}); }

private:
    std::vector<std::string> mReports;

protected:
    lua::State lua;
};

}  // namespace vyr
