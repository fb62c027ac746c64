// What a call that can fail gives back: on success its value (none for Result<>); on failure
// the reason, in words that say what failed ("could not rename A to B: No space left on
// device"), and, for a call whose callers act on why it failed, the kind of failure. A caller
// that drops it is told so by the compiler.
#pragma once

#include <concepts>
#include <string>
#include <utility>

namespace model {

// The value of a call that gives back no value.
struct Nothing {};

// The kind of a failure that callers only report.
enum class Failure { None, Failed };

// Kind{} (the enum's first value) is success; every other kind is a failure.
template <class T = Nothing, class Kind = Failure>
struct [[nodiscard]] Result {
    T value{};          // on success
    Kind kind{};
    std::string error;  // on failure what failed and why; a success may carry a note for the log

    Result() = default;
    Result(T v) : value(std::move(v)) {}
    Result(Kind k, std::string e = {}) : kind(k), error(std::move(e)) {}
    // A failure told by its reason alone, for a call that gives back no value.
    Result(std::string e)
        requires std::same_as<T, Nothing> && std::same_as<Kind, Failure>
        : kind(Failure::Failed), error(std::move(e)) {}
    Result(const char* e)
        requires std::same_as<T, Nothing> && std::same_as<Kind, Failure>
        : Result(std::string(e)) {}

    [[nodiscard]] bool ok() const { return kind == Kind{}; }
};

}  // namespace model
