#pragma once

#include <utility>

namespace Fernhollow::Utils {

// The outcome of one REST call: the decoded reply, or T's default when the call failed.
template <class T>
class WebResponse {
public:
    WebResponse() = default;
    WebResponse(T result, bool isSuccessful) : result_(std::move(result)), isSuccessful_(isSuccessful) {}

    const T& Result() const { return result_; }
    bool IsSuccessful() const { return isSuccessful_; }

private:
    T result_{};
    bool isSuccessful_ = false;
};

}  // namespace Fernhollow::Utils
