#pragma once
// What a computation or a file routine reports instead of asking or telling the user itself:
// success, or a status code with the message text the user is to see. The window or the
// program block decides whether and how to show it (through platform::Prompts).
//
//   Outcome SaveThing(...);            // Outcome::Ok() or Outcome::Fail(code, "text")
//   Result<Series> LoadThing(...);     // a value, or the failure
//
// Codes are the routine's own (a file routine's documented result numbers, say); 0 is success.

#include <cassert>
#include <optional>
#include <string>
#include <utility>

namespace foundation {

class [[nodiscard]] Outcome {
public:
  Outcome() = default;  // success
  static Outcome Ok() { return {}; }
  static Outcome Fail(int code, std::string message) {
    assert(code != 0 && "a failure needs a non-zero code");
    Outcome o;
    o.code_ = code;
    o.message_ = std::move(message);
    return o;
  }

  bool ok() const { return code_ == 0; }
  explicit operator bool() const { return ok(); }
  int code() const { return code_; }
  // The text for the user; empty on success (and for a failure that has nothing to say, such
  // as a stop the user asked for).
  const std::string& message() const { return message_; }

private:
  int code_ = 0;
  std::string message_;
};

// A value, or the outcome of why there is none.
template <class T>
class [[nodiscard]] Result {
public:
  Result(T value) : value_(std::move(value)) {}  // NOLINT: a value converts to success
  Result(Outcome failure) : outcome_(std::move(failure)) {
    assert(!outcome_.ok() && "a Result without a value needs a failure");
  }

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  const Outcome& outcome() const { return outcome_; }
  T& value() {
    assert(ok());
    return *value_;
  }
  const T& value() const {
    assert(ok());
    return *value_;
  }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  T& operator*() { return value(); }
  const T& operator*() const { return value(); }

private:
  std::optional<T> value_;
  Outcome outcome_;
};

// A programming error: a precondition that callers must keep. Checked in debug builds only.
#define QUARVEL_EXPECTS(condition, message) assert((condition) && (message))

}  // namespace foundation
