#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <variant>

namespace engine {

// The failure side of a Result: a message meant for the log.
struct Failure {
    std::string message;
};

// A value or the reason there is none. Outside input (files, network replies, stored records)
// comes back as one of these instead of an exception, so a bad input can never escape as a crash.
template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : data_(std::in_place_index<0>, std::move(value)) {}
    Result(Failure failure) : data_(std::in_place_index<1>, std::move(failure)) {}
    static Result Fail(std::string message) { return Result(Failure{std::move(message)}); }

    bool ok() const { return data_.index() == 0; }
    explicit operator bool() const { return ok(); }

    // Reading the value of a failed result is a programming error; it throws with the message.
    T& value() & { return Checked(); }
    const T& value() const& { return const_cast<Result*>(this)->Checked(); }
    T&& value() && { return std::move(Checked()); }
    T& operator*() & { return Checked(); }
    const T& operator*() const& { return value(); }
    T* operator->() { return &Checked(); }
    const T* operator->() const { return &value(); }

    T value_or(T fallback) const& { return ok() ? std::get<0>(data_) : std::move(fallback); }
    T value_or(T fallback) && { return ok() ? std::move(std::get<0>(data_)) : std::move(fallback); }

    // Empty for a success.
    const std::string& error() const {
        static const std::string none;
        return ok() ? none : std::get<1>(data_).message;
    }

private:
    T& Checked() {
        if (!ok()) throw std::logic_error("Result read after a failure: " + std::get<1>(data_).message);
        return std::get<0>(data_);
    }

    std::variant<T, Failure> data_;
};

// Success without a value, or a failure.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : failed_(true), message_(std::move(failure.message)) {}
    static Result Fail(std::string message) { return Result(Failure{std::move(message)}); }

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return message_; }

private:
    bool failed_ = false;
    std::string message_;
};

}  // namespace engine
